#pragma once

#include "platform/runtime/component.h"

namespace glimmer::ui {

/// Makes the control on its object squash under the finger, click, and turn grey while it isn't interactable.
class ControlFeel final : public Component {
public:
    void OnCreate() override;
    void OnEnable() override { ShowState(); }
    void OnDisable() override;
    void Update() override;

private:
    void ShowState();
    void Squash(float amount);

    bool pressed = false, grey = false;
    /// 0 at rest and 1 fully pressed; it swings a little beyond both.
    float squash = 0, speed = 0;
    Vec2 restScale{1, 1}, shownScale{1, 1};
};

}  // namespace glimmer::ui
