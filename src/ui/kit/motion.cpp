/*
 * Turns, swells or floats an object a little further in each update.
 */
#include "ui/kit/motion.h"

#include <numbers>

#include "platform/runtime/time.h"

namespace glimmer::ui {
namespace {

/// From -1 to 1.
float Wave(float period) {
    return static_cast<float>(std::sin(Time::Unscaled() * 2 * std::numbers::pi / period));
}

}  // namespace

void Spin::Update() {
    Object().SetLocalRotation(std::fmod(Object().LocalRotation() + degreesPerSecond * Time::UnscaledDelta(), 360.0f));
}

void Pulse::Update() {
    Object().SetLocalScale(1 + swell * Wave(period));
}

// Adds only the change since the last frame, so the resting position is kept and no drift builds
// up.
void Bob::Update() {
    const Vec2 offset = reach * Wave(period);
    Object().SetLocalPosition(Object().LocalPosition() + offset - std::exchange(applied, offset));
}

}  // namespace glimmer::ui
