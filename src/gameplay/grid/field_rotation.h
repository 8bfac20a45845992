#pragma once

#include "platform/runtime/component.h"

namespace glimmer::gameplay {

class ConstantRotation : public Component {
public:
    explicit ConstantRotation(float degreesPerSecond) : RotationSpeed(degreesPerSecond) {}

    float RotationSpeed;

    void Update() override;
};

/// Keeps its object at one angle while the parent turns.
class KeepRotationStable : public Component {
public:
    float DesiredRotation = 0;

    void LateUpdate() override;
};

/// Swings its object through `OscilationAngle` degrees, from one side to the other in `OscilationDuration` seconds.
class OscilateLevel : public Component {
public:
    OscilateLevel(float duration, float angle) : OscilationDuration(duration), OscilationAngle(angle) {}

    float OscilationDuration, OscilationAngle;

    void Update() override;

private:
    float OscilationTime = 0;
};

}  // namespace glimmer::gameplay
