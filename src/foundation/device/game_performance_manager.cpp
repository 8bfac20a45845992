/*
 * Waits for the end of a frame, starts the telemetry service and from then on logs each upload it
 * reports.
 */
#include "foundation/device/game_performance_manager.h"

#include "platform/runtime/log.h"
#include "platform/services/frame_telemetry.h"

namespace glimmer::inline foundation {

Routine GamePerformanceManager::StartTelemetry() {
    co_await WaitFor::EndOfFrame();
    FrameTelemetry& tuner = Runtime::Get<FrameTelemetry>();
    // The start code is only logged: the subscription below is made whatever it says.
    Log::Info("Frame telemetry started with code: {}", static_cast<int>(tuner.Start()));
    tuner.Uploaded.Subscribe(
        this, [](const std::string& name) { Log::Info("Telemetry uploaded with request name: {}", name); });
}

}  // namespace glimmer::inline foundation
