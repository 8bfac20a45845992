#pragma once

#include "platform/graphics/drawable.h"

/// Idle movements for `Widget::Add`. They run on unscaled time, own the property that they move, and are only for show.
namespace glimmer::ui {

class Spin final : public AmbientMotion {
public:
    /// Negative is clockwise.
    explicit Spin(float degreesPerSecond) : degreesPerSecond(degreesPerSecond) {}
    void Update() override;

private:
    float degreesPerSecond;
};

/// Swells and sinks around scale 1, to draw the eye.
class Pulse final : public AmbientMotion {
public:
    explicit Pulse(float swell = 0.05f, float period = 1.2f) : swell(swell), period(period) {}
    void Update() override;
    void OnDisable() override { Object().SetLocalScale(1); }

private:
    float swell, period;
};

/// Floats to and fro.
class Bob final : public AmbientMotion {
public:
    explicit Bob(Vec2 reach = {0, 12}, float period = 2) : reach(reach), period(period) {}
    void Update() override;

private:
    Vec2 reach, applied;
    float period;
};

}  // namespace glimmer::ui
