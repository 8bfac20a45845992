/*
 * Sorts frames into buckets by unscaled duration and, once `UploadSeconds` have built up, records
 * the counts, starts them again from zero and raises `Uploaded`.
 */
#include "platform/services/frame_telemetry.h"

#include <algorithm>

#include "platform/runtime/time.h"
#include "platform/services/service_record.h"
#include "platform/text/json.h"

namespace glimmer::inline platform {

FrameTelemetry::StartResult FrameTelemetry::Start() {
    if (std::exchange(started, true)) return StartResult::AlreadyStarted;
    RunIn(FramePhase::Services);
    return StartResult::Ok;
}

void FrameTelemetry::Run(FramePhase) {
    const float milliseconds = Time::UnscaledDelta() * 1000;
    // The number of bounds exceeded is the bucket's index: 40 ms exceeds 17 and 34, so index 2;
    // 120 ms exceeds all four, so index 4.
    ++frames[std::ranges::count_if(BucketMilliseconds, [&](int bound) { return milliseconds > bound; })];
    seconds += Time::UnscaledDelta();
    if (seconds < UploadSeconds) return;

    seconds = 0;
    const std::string name = fmt::format("frame-times/{}", ++uploads);
    ServiceRecord::Add("telemetry", name, Json::Object({{"frames", ToJsonValue(std::exchange(frames, {}))}}));
    Uploaded.Raise(name);
}

}  // namespace glimmer::inline platform
