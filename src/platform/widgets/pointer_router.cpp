/*
 * Turns polled input into enter, exit, press, click, drag and wheel calls. When something has
 * happened, `Run` feeds one hit test to hover, wheel and press in that order, since `Press` takes
 * its target from `hovered`. A press has two parts: `pressedArea` is where a drag can start,
 * `pressed` is the object still owed an `OnPointerUp`. What is kept between frames is held in
 * `Ref`s, so that a target which is gone is skipped.
 */
#include "platform/widgets/pointer_router.h"

#include "platform/graphics/camera.h"
#include "platform/graphics/screen.h"
#include "platform/input/input_system.h"
#include "platform/runtime/faults.h"
#include "platform/widgets/canvas.h"

namespace glimmer::inline platform {
namespace {

/// Canvas units that a finger may wander before a tap becomes a drag.
constexpr float DragThreshold = 20;
/// A held area counts as this much bigger, so that a button which squashes doesn't slip from under the finger.
constexpr float HeldAreaGrowth = 1.15f;

/// The active components of `object` that are a `Handler`.
template <class Handler>
std::vector<Ref<Component>> HandlersOn(const SceneObject* object) {
    std::vector<Ref<Component>> handlers;
    if (!object) return handlers;
    for (const auto& component : object->Components()) {
        if (component->IsActive() && dynamic_cast<Handler*>(component.get())) handlers.emplace_back(*component);
    }
    return handlers;
}

template <class Handler>
void Tell(const Ref<Component>& component, void (Handler::*method)(const PointerEvent&), const PointerEvent& event) {
    // An earlier handler in the same round may have removed this one or switched it off.
    if (!component || !component->IsActive()) return;
    Faults::Contain("a pointer handler", [&] { (dynamic_cast<Handler&>(*component).*method)(event); });
}

void Send(const Ref<SceneObject>& object, void (PointerHandler::*method)(const PointerEvent&),
          const PointerEvent& event) {
    for (const auto& handler : HandlersOn<PointerHandler>(object.Get())) Tell(handler, method, event);
}

/// The nearest drag handler, from `area` upward, for which `takes` is true.
Ref<Component> FindDragHandler(const HitArea* area, const std::function<bool(DragHandler&)>& takes) {
    for (const SceneObject* object = area ? &area->Object() : nullptr; object; object = object->Parent()) {
        for (const auto& handler : HandlersOn<DragHandler>(object)) {
            bool taken = false;
            Faults::Contain("a drag handler", [&] { taken = takes(dynamic_cast<DragHandler&>(*handler)); });
            if (taken) return handler;
        }
    }
    return {};
}

// One active group that doesn't block, at any height, lets the pointer through everything below
// it; a blocking group further down can't take that back.
bool IsLetThrough(const SceneObject& object) {
    const auto* group = object.Get<WidgetGroup>();
    return (group && group->IsActive() && !group->blocksPointer) || (object.Parent() && IsLetThrough(*object.Parent()));
}

bool IsUi(const HitArea* area) {
    return area && !area->area;
}

}  // namespace

PointerRouter::PointerRouter() {
    Runtime::Get<InputSystem>();
    RunIn(FramePhase::Input);
}

void PointerRouter::Run(FramePhase) {
    overUi.reset();
    event.delta = Input::PointerPosition() - event.position;
    event.position = Input::PointerPosition();
    const bool down = Input::PointerDown(), up = Input::PointerUp();
    const float wheel = Input::Wheel();

    if (down || up || wheel != 0 || event.delta != Vec2()) {
        HitArea* area = HitTest(event.position);
        overUi = IsUi(area);
        Hover(ReceiverOf(area));
        if (wheel != 0) FindDragHandler(area, [&](DragHandler& handler) { return handler.OnWheel(wheel); });
        if (down) Press(area);
        if (pressedArea && !dragged) OfferDrag();
    }
    Tell(dragged, &DragHandler::OnDrag, event);
    // `EndPress` must still see `dragged` to rule out a click, so that is cleared last. A press
    // and release in one frame pass through both branches and can still click.
    if (up) {
        pressedArea = nullptr;
        EndPress(pressed == hovered && !dragged);
        Tell(std::exchange(dragged, nullptr), &DragHandler::OnEndDrag, event);
    }
}

void PointerRouter::Hover(SceneObject* receiver) {
    if (hovered == receiver) return;
    Send(std::exchange(hovered, receiver), &PointerHandler::OnPointerExit, event);
    Send(hovered, &PointerHandler::OnPointerEnter, event);
}

void PointerRouter::Press(HitArea* area) {
    event.pressPosition = event.position;
    // The way to a new press isn't movement: a finger that lands far from the last touch would
    // otherwise report a jump.
    event.delta = {};
    pressedArea = area;
    // A grab leaves `pressed` unset, so no button hears of this press, but `pressedArea` stays and
    // a drag can still start.
    if (FindDragHandler(area, [&](DragHandler& handler) { return handler.OnGrab(event); })) return;
    pressed = hovered;
    Send(pressed, &PointerHandler::OnPointerDown, event);
}

void PointerRouter::OfferDrag() {
    const Vec2 travel = event.position - event.pressPosition;
    // Measured from the press, not from the last frame, so a slow drag counts too. At 1.5 pixels a
    // canvas unit it takes 30 pixels. A refused drag is offered again on later moves.
    if (glm::length(travel) < DragThreshold * Screen::PixelsPerCanvasUnit()) return;
    dragged = FindDragHandler(pressedArea.Get(), [&](DragHandler& handler) { return handler.AcceptsDrag(travel); });
    if (!dragged) return;
    // The drag takes the press from a button further down. If the handler sits on the pressed
    // object itself, `OnPointerUp` waits for the release.
    if (pressed != &dragged->Object()) EndPress(false);
    Tell(dragged, &DragHandler::OnBeginDrag, event);
}

void PointerRouter::EndPress(bool clicked) {
    // Cleared before the calls, while `released` still tracks the object: if `OnPointerUp`
    // destroys it, the click goes nowhere.
    const Ref<SceneObject> released = std::exchange(pressed, nullptr);
    Send(released, &PointerHandler::OnPointerUp, event);
    if (clicked) Send(released, &PointerHandler::OnPointerClick, event);
}

bool PointerRouter::IsOverUi() const {
    return overUi ? *overUi : IsUi(HitTest(Input::PointerPosition()));
}

HitArea* PointerRouter::HitTest(Vec2 pixel) const {
    return HitTest(pixel, CollectDrawItems());
}

HitArea* PointerRouter::HitTest(Vec2 pixel, const std::vector<DrawItem>& items) const {
    const Vec2 point = View::Current().ScreenToWorld(pixel);
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        auto* area = dynamic_cast<HitArea*>(item->drawable);
        if (!area || (item->clip && !item->clip->Contains(point))) continue;
        const Rect local = area->LocalArea();
        const SceneObject& object = area->Object();
        // Scaled to nothing, it would map every point to its own centre.
        if (object.ToWorld().Bounds(local).IsEmpty()) continue;
        Vec2 inside = object.WorldToLocal(point);
        // Pulls the point in instead of growing the area, so an overridden `Contains` needn't know
        // of it. With an edge 100 from the centre, a point at 110 counts as 110 / 1.15, about 96,
        // and still hits.
        if (pressedArea == area && pressed) inside = Lerp(local.Center(), inside, 1 / HeldAreaGrowth);
        if (area->Contains(inside) && !IsLetThrough(object)) return area;
    }
    return nullptr;
}

SceneObject* PointerRouter::ReceiverOf(const HitArea* area) {
    SceneObject* object = area ? &area->Object() : nullptr;
    while (object && HandlersOn<PointerHandler>(object).empty()) object = object->Parent();
    return object;
}

}  // namespace glimmer::inline platform
