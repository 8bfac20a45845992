#pragma once

#include "platform/runtime/event.h"
#include "platform/widgets/pointer.h"

namespace glimmer::inline platform {

/// What buttons, toggles, sliders and fields share. It gives its object a `HitArea` if there is none.
class Control : public Component, public PointerHandler {
public:
    /// Its own switch or its pressed state has changed. For the look.
    Event<> StateChanged;
    /// The player has used it; raised before its other listeners. For the sound.
    Event<> Used;

    /// Its own switch.
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value);
    /// Active, interactable, and in no `WidgetGroup` that isn't.
    bool IsUsable() const;
    bool IsPressed() const { return held && hovered; }

    void OnCreate() override;
    void OnDisable() override;
    void OnPointerEnter(const PointerEvent&) override { SetPointerState(held, true); }
    void OnPointerExit(const PointerEvent&) override { SetPointerState(held, false); }
    void OnPointerDown(const PointerEvent&) override { SetPointerState(IsUsable(), true); }
    void OnPointerUp(const PointerEvent&) override { SetPointerState(false, hovered); }
    void OnPointerClick(const PointerEvent&) final;

protected:
    /// A click while usable.
    virtual void OnTap() {}

private:
    void SetPointerState(bool isHeld, bool isHovered);

    bool interactable = true, held = false, hovered = false;
};

}  // namespace glimmer::inline platform
