#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/runtime/component.h"

// Sound as single screens once made it, before `AudioManager` played everything.

namespace glimmer::inline foundation {

/// Shows an object that makes a sound only while the sound switch is on.
class MuteSound : public Component {
public:
    Ref<SceneObject> Sound;

    void OnStart() override;
};

/// A map's own music player. Its object needs an `AudioSource` that plays on enable.
class MusicPlay : public Component {
public:
    static inline Ref<MusicPlay> playerInstance;

    AudioClip MapAudioClip, MapRewardAudioClip;

    void OnCreate() override;
    void OnStart() override;
    void Update() override;

private:
    void Restart(const AudioClip& clip);
};

class AudioSourceClip : public Component {
public:
    std::vector<AudioClip> clips;
    std::vector<std::string> groups;
    /// By the clip's name.
    std::map<std::string, std::string> groupOfClip;
};

class asklife : public Component {
public:
    Ref<SceneObject> firstButton, secondButton;
};

}  // namespace glimmer::inline foundation
