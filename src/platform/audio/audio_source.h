#pragma once

#include <optional>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/runtime/component.h"

namespace glimmer::inline platform {

/// Plays one clip at a time, in real time whatever the time scale. Hiding or disabling it stops the sound.
class AudioSource : public Component {
public:
    /// These three are read by `Play`.
    AudioClip clip;
    bool loop = false;
    /// 2 is an octave up, and twice as fast.
    float pitch = 1;

    /// The mixer group, whose volume the snapshots set; empty for none. These three act on a sound that is playing.
    std::string group;
    float volume = 1;
    bool mute = false;

    bool playOnEnable = false;

    /// From the clip's start. Does nothing without a clip, at a pitch of 0 or less, or while hidden.
    void Play();
    void Stop();
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnPause(bool paused) override;

private:
    /// On the mixer's clock.
    std::optional<double> endsAt;
};

}  // namespace glimmer::inline platform
