/*
 * Opens an OpenAL device with one context, either for the speakers or for mixing into memory. Both
 * ways go through `Handles::Start`, which makes the context current for the whole process; voices
 * make their sources in it without naming it.
 */
#include "platform/audio/audio_device.h"

#include <initializer_list>

#define AL_ALEXT_PROTOTYPES
#include <AL/alc.h>
#include <AL/alext.h>

#include "platform/audio/audio_clip.h"

namespace glimmer::inline platform {

struct AudioDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    /// Takes `device` over, which may be null. The attributes are pairs, ended by 0.
    static std::unique_ptr<Handles> Start(ALCdevice* device, std::initializer_list<ALCint> attributes) {
        if (!device) return nullptr;
        // Made before the context, so that a failure further down still closes the device through
        // the destructor.
        auto handles = std::make_unique<Handles>();
        handles->device = device;
        handles->context = alcCreateContext(device, attributes.begin());
        if (!handles->context || !alcMakeContextCurrent(handles->context)) return nullptr;
        return handles;
    }

    ~Handles() {
        // The order matters: a context should not be current when it is destroyed, and a device
        // can't be closed while it still has one.
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
    }
};

AudioDevice::AudioDevice(std::unique_ptr<Handles> handles) : handles(std::move(handles)) {}

// Stands here because `Handles` is complete only in this file, and the `unique_ptr` needs that to
// delete it.
AudioDevice::~AudioDevice() = default;

std::unique_ptr<AudioDevice> AudioDevice::OpenSpeakers() {
    // The limiter catches the rare pile-up of sounds that would pass full scale.
    auto handles = Handles::Start(alcOpenDevice(nullptr),
                                  {ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, ALC_MAX_AUXILIARY_SENDS,
                                   0, ALC_MONO_SOURCES, 0, ALC_STEREO_SOURCES, MostVoices, 0});
    // The constructor is private, out of reach of `make_unique`.
    return std::unique_ptr<AudioDevice>(handles ? new AudioDevice(std::move(handles)) : nullptr);
}

// Stereo floats are asked for because `Render` lets the device write straight into a vector of
// them, two to a frame.
std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate) {
    // No limiter here: whoever listens wants to know of a mix that is too loud.
    auto handles =
        Handles::Start(alcLoopbackOpenDeviceSOFT(nullptr),
                       {ALC_FREQUENCY, sampleRate, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                        ALC_FLOAT_SOFT, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
                        ALC_MAX_AUXILIARY_SENDS, 0, ALC_MONO_SOURCES, 0, ALC_STEREO_SOURCES, MostVoices, 0});
    return std::unique_ptr<AudioDevice>(handles ? new AudioDevice(std::move(handles)) : nullptr);
}

void AudioDevice::Render(int frames, std::vector<float>& samples) {
    if (frames <= 0) return;
    // Taken before the resize, so that what is already there stays: 6 samples and 100 new frames
    // make 206.
    const std::size_t start = samples.size();
    samples.resize(start + static_cast<std::size_t>(frames) * AudioClip::Channels);
    alcRenderSamplesSOFT(handles->device, &samples[start], frames);
}

}  // namespace glimmer::inline platform
