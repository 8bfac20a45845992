/*
 * Works out where the rectangles of a widget tree lie, from the top down and only when needed.
 * Setters call `Invalidate`, which marks everything up to the root and queues that root with
 * `LayoutSystem`. Later `HangIn`, or `Occupy` on behalf of a group, sets a rectangle's origin and
 * then its size through `Resize`, which goes on to the children. Outside readers of a size pass
 * through `LayOutNow`; the layout itself uses `CurrentRect`, which doesn't.
 */
#include "platform/widgets/rect_transform.h"

#include "platform/graphics/camera.h"
#include "platform/widgets/layout_group.h"
#include "platform/widgets/layout_system.h"

namespace glimmer::inline platform {
namespace {

/// A layout asks each widget about a few sizes; more than this and the room is being animated.
constexpr std::size_t MaxRememberedMeasurements = 8;

}  // namespace

RectTransform& RectTransform::Of(SceneObject& object) {
    if (auto* existing = object.Get<RectTransform>()) return *existing;
    auto& added = object.Add<RectTransform>();
    added.Invalidate();
    return added;
}

Vec2 RectTransform::Size() const {
    LayOutNow();
    return size;
}

Rect RectTransform::LocalRect() const {
    LayOutNow();
    return CurrentRect();
}

Rect RectTransform::WorldRect() const {
    // Read first, since bringing the layout up to date may move the object and so change
    // `ToWorld`.
    const Rect local = LocalRect();
    return Object().ToWorld().Bounds(local);
}

Rect RectTransform::ScreenRect() const {
    const Rect world = WorldRect();
    const View view = View::Current();
    return {view.WorldToScreen(world.min), view.WorldToScreen(world.max)};
}

Vec2 RectTransform::AnchoredPosition() const {
    // Under the same parent an outdated origin will do: the next layout moves object and origin
    // alike, so their difference stays.
    if (laidOutUnder != ParentSerial()) LayOutNow();
    return Object().LocalPosition() - origin;
}

// Claims the present parent, or `MoveOrigin` would see an adoption and not keep this offset.
void RectTransform::SetAnchoredPosition(Vec2 value) {
    // Should the origin be out of date, the next layout carries the object along with it.
    laidOutUnder = ParentSerial();
    Object().SetLocalPosition(origin + value);
}

void RectTransform::SetSize(Vec2 value) {
    SetLength(Horizontal, value.x);
    SetLength(Vertical, value.y);
}

void RectTransform::SetLength(Axis axis, float value) {
    if (sizing[axis] == Sizing::Fixed && sizeDelta[axis] == value) return;
    sizeDelta[axis] = value;
    SetSizing(axis, Sizing::Fixed);
}

void RectTransform::SetSizing(Axis axis, Sizing value) {
    sizing[axis] = value;
    if (value != Sizing::Fixed) sizeDelta[axis] = 0;
    Invalidate();
}

void RectTransform::SetMinLength(Axis axis, float value) {
    minSize[axis] = value;
    Invalidate();
}

void RectTransform::SetMaxLength(Axis axis, float value) {
    maxSize[axis] = value;
    Invalidate();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    inFlow = false;
    Invalidate();
}

void RectTransform::Place(Vec2 anchor, Vec2 offset) {
    docked = false;
    SetAnchors(anchor, anchor);
    SetAnchoredPosition(offset);
}

void RectTransform::Dock(Vec2 anchor, Vec2 offset) {
    Place(anchor, offset);
    docked = true;
}

// With left 10, right 30 and a central pivot in a parent 400 wide, the width is 400 - 40 = 360 and
// the pivot stands 10 - 20 = -10 from the middle, which leaves 10 and 30 free at the sides.
void RectTransform::Stretch(Insets insets) {
    SetAnchors(Anchor::BottomLeft, Anchor::TopRight);
    SetSize(-insets.Total());
    SetAnchoredPosition(Vec2(insets.left, insets.bottom) - pivot * insets.Total());
}

void RectTransform::SetPivot(Vec2 value) {
    pivot = value;
    Invalidate();
}

void RectTransform::Invalidate() {
    RectTransform* root = this;
    // Goes all the way up, as a dirty rectangle may just have come under a clean parent. `Resize`
    // relies on this when it skips a clean branch.
    for (RectTransform* rect = this; rect; rect = rect->ParentRect()) {
        rect->dirty = true;
        rect->measurements.clear();
        root = rect;
    }
    if (!root->queued) Runtime::Get<LayoutSystem>().Enqueue(*root);
}

void RectTransform::OnCreate() {
    if (dirty) Invalidate();
}

void RectTransform::LayOutNow() const {
    if (!dirty && !Runtime::Get<LayoutSystem>().HasWork()) return;
    RectTransform* root = Object().Get<RectTransform>();
    while (RectTransform* parent = root->ParentRect()) root = parent;
    if (root->dirty) root->HangIn({});
}

Vec2 RectTransform::Measure(Vec2 room) {
    for (const Measurement& known : measurements) {
        if (known.room == room) return known.size;
    }

    Vec2 result = glm::min(room, maxSize);
    std::array<bool, 2> settled{};
    for (const Axis axis : {Horizontal, Vertical}) {
        if (Mode(axis) == Sizing::Fixed) result[axis] = sizeDelta[axis];
        // Unlimited room can't be filled, so there `Fill` is measured like `Fit`.
        settled[axis] = Mode(axis) == Sizing::Fixed || (Mode(axis) == Sizing::Fill && room[axis] != Unlimited);
    }
    if (!settled[Horizontal] || !settled[Vertical]) {
        Measurable* content = Content();
        const Vec2 wanted = content ? content->Measure(result) : Vec2();
        // The minimum yields to short room: wanting 80 with a minimum of 200 in a room of 150
        // gives 150. Content that wants more than the room gets it, up to the maximum.
        const Vec2 bounded = glm::min(glm::max(wanted, glm::min(minSize, room)), maxSize);
        for (const Axis axis : {Horizontal, Vertical}) {
            if (!settled[axis]) result[axis] = bounded[axis];
        }
    }

    if (measurements.size() == MaxRememberedMeasurements) measurements.clear();
    measurements.push_back({room, result});
    return result;
}

// A `Fit` group passes on its members' wish: a row with a `Fill` child asks for spare room itself.
bool RectTransform::Fills(Axis axis) const {
    if (Mode(axis) != Sizing::Fit) return Mode(axis) == Sizing::Fill;
    const auto* group = Object().Get<LayoutGroup>();
    return group && std::ranges::any_of(group->Members(), [&](RectTransform* member) { return member->Fills(axis); });
}

void RectTransform::Occupy(const Rect& slot) {
    MoveOrigin(slot.min + pivot * slot.Size(), true);
    Resize(slot.Size());
}

RectTransform* RectTransform::ParentRect() const {
    const SceneObject* parent = Object().Parent();
    return parent ? parent->Get<RectTransform>() : nullptr;
}

std::uint64_t RectTransform::ParentSerial() const {
    return Object().Parent() ? Object().Parent()->Serial() : Object().Serial();
}

Measurable* RectTransform::Content() const {
    return Object().Get<Measurable>();
}

void RectTransform::HangIn(const Rect& parent) {
    const Vec2 low = parent.min + anchorMin * parent.Size();
    const Vec2 span = (anchorMax - anchorMin) * parent.Size();
    Vec2 room{Unlimited, Unlimited};
    if (inFlow && parent.Size().x > 0) room.x = parent.Size().x;
    for (const Axis axis : {Horizontal, Vertical}) {
        if (sizing[axis] == Sizing::Fill) room[axis] = parent.Size()[axis];
        if (anchorMin[axis] != anchorMax[axis]) room[axis] = std::max(span[axis] + sizeDelta[axis], 0.0f);
    }

    const Vec2 newSize = Measure(room);
    Vec2 newOrigin = low + pivot * span;
    for (const Axis axis : {Horizontal, Vertical}) {
        // Makes up for the pivot: docked right in a parent that ends at 200, a rectangle 100 wide
        // with a central pivot gets 200 - 50 = 150, and so ends at 200 too.
        if (docked && anchorMin[axis] == anchorMax[axis]) newOrigin[axis] += (pivot - anchorMin)[axis] * newSize[axis];
    }
    MoveOrigin(newOrigin, false);
    Resize(newSize);
}

void RectTransform::MoveOrigin(Vec2 newOrigin, bool snapIfAdopted) {
    // Under the same parent, or at the first layout, the object keeps its distance: an origin
    // going from 0 to 50 takes it from 8 to 58. After a change of parent it snaps into a slot, but
    // on anchors it stays where it is.
    const bool adopted = laidOutUnder != 0 && laidOutUnder != ParentSerial();
    if (adopted && snapIfAdopted) {
        Object().SetLocalPosition(newOrigin);
    } else if (!adopted && newOrigin != origin) {
        Object().SetLocalPosition(newOrigin + (Object().LocalPosition() - origin));
    }
    origin = newOrigin;
    laidOutUnder = ParentSerial();
}

void RectTransform::Resize(Vec2 newSize) {
    if (!dirty && newSize == size) return;
    // Set before the children are visited, so that a size read on the way finds the root clean and
    // doesn't start another layout.
    size = newSize;
    dirty = false;

    auto* group = Object().Get<LayoutGroup>();
    // The group goes first: a member still dirty in the loop below was given no slot.
    if (group) group->Arrange(CurrentRect());
    for (SceneObject* child : Object().Children()) {
        auto* rect = child->Get<RectTransform>();
        if (!rect) continue;
        if (!group || !rect->inFlow) {
            rect->HangIn(CurrentRect());
        } else if (rect->dirty) {
            // Hidden, so it has no slot; its size may still be asked for.
            rect->Resize(rect->Measure({size.x, Unlimited}));
        }
    }
}

}  // namespace glimmer::inline platform
