#pragma once

#include <memory>
#include <vector>

namespace glimmer::inline platform {

/// An open output. Every `Voice` plays on the one that exists, and must be gone before it.
class AudioDevice {
public:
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
