#pragma once

#include "platform/runtime/component.h"

namespace glimmer::inline foundation {

/// Starts the frame-rate telemetry, once the first frame is drawn.
class GamePerformanceManager : public Component {
public:
    void OnCreate() override { StartRoutine(StartTelemetry()); }

private:
    Routine StartTelemetry();
};

}  // namespace glimmer::inline foundation
