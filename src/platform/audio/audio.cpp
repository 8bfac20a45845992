/*
 * Hands every call to the runtime's `Mixer`, which holds all the state.
 */
#include "platform/audio/audio.h"

#include <utility>

#include "platform/audio/mixer.h"

namespace glimmer::inline platform {

bool Audio::OpenDevice() {
    return Runtime::Get<Mixer>().OpenDevice();
}

void Audio::OpenLoopback() {
    Runtime::Get<Mixer>().OpenLoopback();
}

std::vector<float> Audio::Capture() {
    return Runtime::Get<Mixer>().Capture();
}

void Audio::TransitionTo(AudioSnapshot snapshot, float seconds) {
    Runtime::Get<Mixer>().TransitionTo(std::move(snapshot), seconds);
}

// The snapshot last asked for, even while the volumes are still on their way to it. The reference
// is to the mixer's own copy, which the next `TransitionTo` overwrites.
const AudioSnapshot& Audio::Snapshot() {
    return Runtime::Get<Mixer>().Snapshot();
}

void Audio::SetPaused(bool paused) {
    Runtime::Get<Mixer>().SetPaused(paused);
}

bool Audio::IsPaused() {
    return Runtime::Get<Mixer>().IsPaused();
}

}  // namespace glimmer::inline platform
