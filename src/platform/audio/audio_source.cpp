/*
 * Keeps the time at which its sound ends by the mixer's clock, so `IsPlaying` needs no device.
 */
#include "platform/audio/audio_source.h"

#include <limits>

#include "platform/audio/mixer.h"

namespace glimmer::inline platform {

void AudioSource::Play() {
    Stop();
    if (!clip || !IsActive() || pitch <= 0) return;
    Mixer& mixer = Runtime::Get<Mixer>();
    // A clip of 3 seconds at pitch 2 ends after 1.5.
    endsAt = loop ? std::numeric_limits<double>::infinity() : mixer.Now() + clip.Seconds() / pitch;
    mixer.Start(*this);
}

void AudioSource::Stop() {
    if (!endsAt) return;
    // Comes before the reset: the mixer asks `IsPlaying` to tell a sound to fade out from one that
    // has ended.
    Runtime::Get<Mixer>().Stop(*this);
    endsAt.reset();
}

bool AudioSource::IsPlaying() const {
    return endsAt && Runtime::Get<Mixer>().Now() < *endsAt;
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnPause(bool paused) {
    Runtime::Get<Mixer>().SetMinimised(paused);
}

}  // namespace glimmer::inline platform
