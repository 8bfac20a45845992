/*
 * Turns pointer events into a pressed state for the look and a use for the subclass, asking afresh
 * at the click whether the control is usable.
 */
#include "platform/widgets/control.h"

#include "platform/widgets/canvas.h"

namespace glimmer::inline platform {

void Control::SetInteractable(bool value) {
    if (std::exchange(interactable, value) == value) return;
    // Switched back on, the control waits for a new press to look pressed.
    held = false;
    StateChanged.Raise();
}

bool Control::IsUsable() const {
    if (!interactable || !IsActive() || IsDoomed()) return false;
    // Starts at the control's own object, so a group there counts too.
    for (const SceneObject* object = &Object(); object; object = object->Parent()) {
        const auto* group = object->Get<WidgetGroup>();
        if (group && group->IsActive() && !group->interactable) return false;
    }
    return true;
}

void Control::OnCreate() {
    if (!Object().Get<HitArea>()) Object().Add<HitArea>();
}

void Control::OnDisable() {
    SetPointerState(false, false);
}

void Control::OnPointerClick(const PointerEvent&) {
    if (!IsUsable()) return;
    Used.Raise();
    OnTap();
}

void Control::SetPointerState(bool isHeld, bool isHovered) {
    const bool wasPressed = IsPressed();
    held = isHeld;
    hovered = isHovered;
    if (IsPressed() != wasPressed) StateChanged.Raise();
}

}  // namespace glimmer::inline platform
