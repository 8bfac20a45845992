#include "platform/widgets/scroll_view.h"

#include "platform/graphics/screen.h"
#include "platform/runtime/time.h"

namespace glimmer::inline platform {
namespace {

/// Speeds are canvas units a second.
constexpr float RestingSpeed = 4;
/// A press on a list that moves faster than this only stops it.
constexpr float CatchSpeed = 400;
/// Per second: how fast a wheel's push dies away, and how fast a fling's speed follows the finger's.
constexpr float WheelDamping = 12, FingerTracking = 20;
constexpr float RubberStiffness = 0.55f;
/// With no limit from outside, a view is at most this long.
constexpr float DefaultLength = Screen::ReferenceCanvas.y / 2;

/// How far the content follows a pull beyond its end: less and less, and never a whole view.
float Rubber(float pull, float viewLength) {
    if (viewLength <= 0) return 0;
    return std::copysign(viewLength * (1 - 1 / (std::abs(pull) * RubberStiffness / viewLength + 1)), pull);
}

}  // namespace

float ScrollView::ContentPosition() const {
    return content->AnchoredPosition()[axis];
}

void ScrollView::SetContentPosition(float value) {
    Vec2 position = content->AnchoredPosition();
    position[axis] = value;
    content->SetAnchoredPosition(position);
}

ScrollView::Range ScrollView::Travel() const {
    const Rect view = RectTransform::Of(Object()).LocalRect();
    const Rect inner = content->LocalRect();
    const float base = ContentPosition() - content->Object().LocalPosition()[axis];
    const Range range{base + view.max[axis] - inner.max[axis], base + view.min[axis] - inner.min[axis]};
    if (range.min <= range.max) return range;
    // Short content rests at the top or the left, or in the middle.
    const float rest = centresShortContent ? (range.min + range.max) / 2 : axis == Vertical ? range.min : range.max;
    return {rest, rest};
}

float ScrollView::NormalizedPosition() const {
    const Range range = Travel();
    if (range.min == range.max) return axis == Vertical ? 1 : 0;
    return (range.max - ContentPosition()) / (range.max - range.min);
}

void ScrollView::SetNormalizedPosition(float value) {
    const Range range = Travel();
    StopMovement();
    SetContentPosition(Lerp(range.max, range.min, value));
}

float ScrollView::NormalizedPositionOf(const SceneObject& item) const {
    const Range range = Travel();
    if (range.min == range.max) return NormalizedPosition();
    // In local units all the way, for a popup that is still scaled to nothing.
    Vec2 point;
    for (const SceneObject* object = &item; object && object != &Object(); object = object->Parent()) {
        point = point * object->LocalScale() + object->LocalPosition();
    }
    const float offCenter = (point - RectTransform::Of(Object()).LocalRect().Center())[axis];
    return Clamp01((range.max - ContentPosition() + offCenter) / (range.max - range.min));
}

void ScrollView::ShiftContent(float distance) {
    SetContentPosition(ContentPosition() + distance);
    hold += distance;
    lastPosition += distance;
}

void ScrollView::StopMovement() {
    velocity = 0;
    wheeling = false;
}

Vec2 ScrollView::Measure(Vec2 room) {
    if (!content) return {};
    const float limit = room[axis] == Unlimited ? DefaultLength : room[axis];
    room[axis] = Unlimited;
    Vec2 size = content->Measure(room);
    size[axis] = std::min(size[axis], limit);
    return size;
}

bool ScrollView::OnGrab(const PointerEvent&) {
    const bool caught = std::abs(velocity) > CatchSpeed && !wheeling;
    StopMovement();
    return caught;
}

bool ScrollView::AcceptsDrag(Vec2 direction) const {
    return content && 2 * std::abs(direction[axis]) >= std::abs(direction[1 - axis]);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    dragging = true;
    const PointerEvent before{.position = event.position - event.delta};
    hold = ContentPosition() - before.PositionIn(Object())[axis];
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!dragging || !content) return;
    float position = hold + event.PositionIn(Object())[axis];
    if (movement != Movement::Unrestricted) {
        const float inside = Travel().Clamp(position);
        const float viewLength = RectTransform::Of(Object()).Size()[axis];
        position = inside + (movement == Movement::Elastic ? Rubber(position - inside, viewLength) : 0);
    }
    if (const float seconds = Time::UnscaledDelta(); inertia && seconds > 0) {
        velocity = Lerp(velocity, (position - ContentPosition()) / seconds, Clamp01(seconds * FingerTracking));
    }
    SetContentPosition(position);
}

bool ScrollView::OnWheel(float notches) {
    if (!content || dragging) return false;
    if (!wheeling) velocity = 0;
    wheeling = true;
    velocity += (axis == Vertical ? -notches : notches) * wheelStep * WheelDamping;
    return true;
}

void ScrollView::OnCreate() {
    if (!Object().Get<HitArea>()) Object().Add<HitArea>();
}

void ScrollView::OnDisable() {
    EndDrag();
    StopMovement();
}

void ScrollView::LateUpdate() {
    if (!content) return;
    if (!dragging) Coast(Time::UnscaledDelta());
    const float position = ContentPosition();
    const float moved = position - std::exchange(lastPosition, position);
    if (moved != 0) Scrolled.Raise(moved);
}

void ScrollView::Coast(float seconds) {
    const Range range = movement == Movement::Unrestricted ? Range{-Unlimited, Unlimited} : Travel();
    float position = ContentPosition();
    // Untouched, it stands in the middle from its first frame, with no slide to get there.
    if (centresShortContent && range.min == range.max && velocity == 0 && !wheeling) {
        return SetContentPosition(range.min);
    }
    const float end = range.Clamp(position);
    if (position == end && velocity == 0) return;

    if (position != end && movement == Movement::Elastic && !wheeling) {
        // A critically damped spring, solved exactly so that a long frame can't make it swing.
        const float rate = 2 / elasticity, decay = std::exp(-rate * seconds);
        const float push = (velocity + rate * (position - end)) * seconds;
        position = end + (position - end + push) * decay;
        velocity = (velocity - rate * push) * decay;
        if (std::abs(position - end) < 0.5f && std::abs(velocity) < RestingSpeed * rate) {
            position = end;
            StopMovement();
        }
    } else {
        const float damping = wheeling ? WheelDamping : -std::log(decelerationRate);
        const float decay = std::exp(-damping * seconds);
        position += velocity * (damping > 0 ? (1 - decay) / damping : seconds);
        velocity *= decay;
        const bool blocked = (wheeling || movement == Movement::Clamped) && position != range.Clamp(position);
        if (blocked) position = range.Clamp(position);
        if (blocked || std::abs(velocity) < RestingSpeed) StopMovement();
    }
    SetContentPosition(position);
}

}  // namespace glimmer::inline platform
