/*
 * Turns objects a little each frame: at a steady speed, back to a fixed angle, or along a sine.
 */
#include "gameplay/grid/field_rotation.h"

#include <numbers>

#include "platform/runtime/time.h"

namespace glimmer::gameplay {

void ConstantRotation::Update() {
    // Wrapping keeps the angle within 180 either way, so 179 plus 2 becomes -179.
    Object().SetLocalRotation(std::remainder(Object().LocalRotation() + RotationSpeed * Time::Delta(), 360.0f));
}

void KeepRotationStable::LateUpdate() {
    if (!Approximately(Object().Rotation(), DesiredRotation)) Object().SetRotation(DesiredRotation);
}

void OscilateLevel::Update() {
    // Half of `OscilationDuration` is a quarter of the full wave, where the swing is at its far
    // side.
    const float phase = OscilationTime * std::numbers::pi_v<float> / OscilationDuration;
    Object().SetLocalRotation(OscilationAngle / 2 * std::sin(phase));
    OscilationTime += Time::Delta();
}

}  // namespace glimmer::gameplay
