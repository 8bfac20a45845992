#pragma once

#include <cstddef>
#include <deque>

#include "platform/audio/audio_clip.h"

namespace glimmer::inline platform {

/// One clip sounding on the open device. It is read from disk a little ahead of the ear, so that starting a song costs
/// no more than starting an effect.
class Voice {
public:
    Voice(AudioClip clip, bool loop, float pitch);
    ~Voice();
    Voice(const Voice&) = delete;

    /// Reads ahead, and plays on at that gain.
    void Feed(float gain);
    /// Until the next `Feed`.
    void Hold();
    /// Whether all of it has been heard.
    bool IsSpent() const { return queued.empty(); }

private:
    void DropPlayedChunks();
    bool QueueChunk();

    AudioClip clip;
    bool loop;
    std::size_t nextFrame = 0;
    /// 0 if the device had no source to spare.
    unsigned source = 0;
    std::deque<unsigned> queued;
};

}  // namespace glimmer::inline platform
