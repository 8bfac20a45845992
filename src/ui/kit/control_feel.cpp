/*
 * Animates a control's press as a damped spring and greys its drawables while it can't be used.
 * ShowState records the state, Update moves the spring towards it, and Squash turns the amount
 * into a scale relative to the size at rest.
 */
#include "ui/kit/control_feel.h"

#include "platform/runtime/time.h"
#include "platform/widgets/control.h"
#include "ui/kit/buttons.h"

namespace glimmer::ui {
namespace {

constexpr Vec2 PressedScale{0.95f, 0.89f};
// The damping is below the critical 2 * sqrt(900) = 60, so the spring overshoots and the amount
// can pass 1 or fall below 0.
constexpr float Stiffness = 900, Damping = 24;
/// The spring would blow up in longer steps.
constexpr float LongestStep = 1.0f / 50;
constexpr float Stillness = 0.02f;

}  // namespace

void ControlFeel::OnCreate() {
    auto& control = Object().Require<Control>();
    control.StateChanged.Subscribe(this, &ControlFeel::ShowState);
    control.Used.Subscribe(this, PlayClick);
}

void ControlFeel::OnDisable() {
    // Drops the motion and restores the size at once, so the object isn't left squashed while
    // disabled.
    speed = 0;
    if (squash != 0) Squash(0);
}

void ControlFeel::ShowState() {
    const auto& control = Object().Require<Control>();
    pressed = control.IsPressed();
    // Grey is the opposite of interactable, so if the two differ, the look is already right and
    // the children needn't be visited.
    if (grey != control.IsInteractable()) return;
    grey = !control.IsInteractable();
    for (Drawable* part : Object().GetAllInChildren<Drawable>()) part->greyedOut = grey;
}

void ControlFeel::Update() {
    const float target = pressed ? 1 : 0;
    if (squash == target && speed == 0) return;
    const float seconds = std::min(Time::UnscaledDelta(), LongestStep);
    // The speed is updated before the position. From rest, a press with a step of 0.02 gives a
    // speed of 18 and then an amount of 0.36.
    speed += (Stiffness * (target - squash) - Damping * speed) * seconds;
    // Both the distance and the speed must be small, or the spring would stop while swinging
    // through its target.
    const bool still = std::abs(squash - target) + std::abs(speed) * LongestStep < Stillness;
    if (still) speed = 0;
    Squash(still ? target : squash + speed * seconds);
}

void ControlFeel::Squash(float amount) {
    // Whoever else has scaled the object meanwhile, a tween perhaps, has set its new size at rest.
    if (squash == 0 || Object().LocalScale() != shownScale) restScale = Object().LocalScale();
    squash = amount;
    shownScale = restScale * Lerp(Vec2(1), PressedScale, amount);
    Object().SetLocalScale(shownScale);
}

}  // namespace glimmer::ui
