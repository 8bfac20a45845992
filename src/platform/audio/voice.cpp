#include "platform/audio/voice.h"

#include <utility>

#include <AL/al.h>
#include <AL/alext.h>

#include "platform/runtime/log.h"

namespace glimmer::inline platform {
namespace {

// About two seconds in all: a frame may take that long before the sound stutters.
constexpr std::size_t ChunkFrames = 16384;
constexpr std::size_t ChunksAhead = 6;

ALint Query(ALuint source, ALenum property) {
    ALint value = 0;
    alGetSourcei(source, property, &value);
    return value;
}

}  // namespace

Voice::Voice(AudioClip clip, bool loop, float pitch) : clip(std::move(clip)), loop(loop) {
    alGenSources(1, &source);
    if (source == 0) {
        Log::Warning("The sound device has no voice to spare: \"{}\" is not heard", this->clip.Name());
        return;
    }
    // Left to the left speaker and right to the right, rather than placed in a room.
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alSourcef(source, AL_PITCH, pitch);
}

Voice::~Voice() {
    if (source != 0) alDeleteSources(1, &source);
    for (const ALuint buffer : queued) alDeleteBuffers(1, &buffer);
}

void Voice::Feed(float gain) {
    if (source == 0) return;
    // Asked first: if it runs dry just after, playing again would repeat the chunks that are still queued.
    const bool isSounding = Query(source, AL_SOURCE_STATE) == AL_PLAYING;
    DropPlayedChunks();
    while (queued.size() < ChunksAhead && QueueChunk()) {
    }
    alSourcef(source, AL_GAIN, gain);
    if (!isSounding && !queued.empty()) alSourcePlay(source);
}

void Voice::Hold() {
    if (source != 0) alSourcePause(source);
}

void Voice::DropPlayedChunks() {
    for (ALint played = Query(source, AL_BUFFERS_PROCESSED); played > 0; --played) {
        alSourceUnqueueBuffers(source, 1, &queued.front());
        alDeleteBuffers(1, &queued.front());
        queued.pop_front();
    }
}

bool Voice::QueueChunk() {
    std::vector<std::int16_t> samples = clip.ReadFrames(nextFrame, ChunkFrames);
    if (samples.empty() && loop) {
        nextFrame = 0;
        samples = clip.ReadFrames(nextFrame, ChunkFrames);
    }
    if (samples.empty()) {
        // Let go of it, so that a file that has gone is not tried in every frame.
        clip = {};
        return false;
    }
    nextFrame += samples.size() / AudioClip::Channels;

    ALuint& buffer = queued.emplace_back();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_STEREO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof samples[0]),
                 clip.SampleRate());
    alSourceQueueBuffers(source, 1, &buffer);
    return true;
}

}  // namespace glimmer::inline platform
