#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/voice.h"
#include "platform/runtime/runtime.h"

namespace glimmer::inline platform {

/// The state behind `Audio` and `AudioSource`. The device only ever follows it: nothing the game can ask about a sound
/// depends on whether anybody hears it.
class Mixer : public System {
public:
    Mixer();

    bool OpenDevice();
    void OpenLoopback();
    std::vector<float> Capture();

    /// Real seconds, less those spent paused or minimised.
    double Now() const;

    void Start(const AudioSource& source);
    void Stop(const AudioSource& source);

    void TransitionTo(AudioSnapshot target, float seconds);
    const AudioSnapshot& Snapshot() const { return snapshot; }

    void SetPaused(bool value);
    bool IsPaused() const { return paused; }
    void SetMinimised(bool value);

    void Run(FramePhase phase) override;

private:
    struct Channel {
        /// Empty once the source has let go, while the voice rings or fades out.
        Ref<const AudioSource> source;
        std::unique_ptr<Voice> voice;
        std::int64_t startFrame = 0;
        float gain = 0;
        double closesAt = std::numeric_limits<double>::infinity();
    };

    float GroupVolume(std::string_view group) const;
    bool HasTwin(const AudioSource& source) const;
    void Feed(Channel& channel) const;
    void RefreshHold();
    void RenderLoopback();

    // The device comes first, so that it outlives the voices.
    std::unique_ptr<AudioDevice> device;
    std::vector<Channel> channels;

    AudioSnapshot snapshot, previous;
    double transitionStart = 0, transitionSeconds = 0;

    bool paused = false, minimised = false;
    std::optional<double> heldSince;
    double heldSeconds = 0;

    std::optional<double> loopbackStart;
    std::int64_t loopbackFrames = 0;
    std::vector<float> captured;
};

}  // namespace glimmer::inline platform
