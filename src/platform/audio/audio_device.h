#pragma once

#include <memory>
#include <vector>

namespace glimmer::inline platform {

/// An open output. Every `Voice` plays on the one that exists, and must be gone before it.
class AudioDevice {
public:
    /// Every voice is stereo. The most the game played at once over its first 200 levels was 43, at a level's end over
    /// a honey cascade; a device may make its voices as soon as it opens, so it is asked for what the game needs.
    static constexpr int MostVoices = 128;

    /// Both give null when the device can't be opened.
    static std::unique_ptr<AudioDevice> OpenSpeakers();
    static std::unique_ptr<AudioDevice> OpenLoopback(int sampleRate);
    ~AudioDevice();

    /// Loopback only: mixes that many more stereo frames onto the end of `samples`.
    void Render(int frames, std::vector<float>& samples);

private:
    struct Handles;

    explicit AudioDevice(std::unique_ptr<Handles> handles);

    std::unique_ptr<Handles> handles;
};

}  // namespace glimmer::inline platform
