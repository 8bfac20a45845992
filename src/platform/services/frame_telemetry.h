#pragma once

#include <array>
#include <string>

#include "platform/runtime/event.h"
#include "platform/runtime/runtime.h"

namespace glimmer::inline platform {

/// Counts frames by how long they took, and reports the counts now and then in the `ServiceRecord`.
class FrameTelemetry final : public System {
public:
    enum class StartResult { Ok, AlreadyStarted };

    static constexpr double UploadSeconds = 600;
    /// The upper bounds of the buckets; one more takes the rest.
    static constexpr std::array<int, 4> BucketMilliseconds = {17, 34, 50, 100};

    /// With the request's name.
    Event<const std::string&> Uploaded;

    StartResult Start();
    void Run(FramePhase phase) override;

private:
    std::array<int, BucketMilliseconds.size() + 1> frames{};
    double seconds = 0;
    int uploads = 0;
    bool started = false;
};

}  // namespace glimmer::inline platform
