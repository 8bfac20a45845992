#pragma once

#include "platform/runtime/component.h"

/// Idle movements for `Widget::Add`. They run on unscaled time and own the property that they move.
namespace glimmer::ui {

class Spin final : public Component {
public:
    /// Negative is clockwise.
    explicit Spin(float degreesPerSecond) : degreesPerSecond(degreesPerSecond) {}
    void Update() override;

private:
    float degreesPerSecond;
};

/// Swells and sinks around scale 1, to draw the eye.
class Pulse final : public Component {
public:
    explicit Pulse(float swell = 0.05f, float period = 1.2f) : swell(swell), period(period) {}
    void Update() override;
    void OnDisable() override { Object().SetLocalScale(1); }

private:
    float swell, period;
};

/// Floats to and fro.
class Bob final : public Component {
public:
    explicit Bob(Vec2 reach = {0, 12}, float period = 2) : reach(reach), period(period) {}
    void Update() override;

private:
    Vec2 reach, applied;
    float period;
};

}  // namespace glimmer::ui
