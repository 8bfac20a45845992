#pragma once

#include <functional>
#include <vector>

#include "foundation/audio/audio_names.h"
#include "platform/audio/audio_source.h"
#include "platform/runtime/component.h"

namespace glimmer::inline foundation {

struct SoundOptions {
    bool loop = false;
    /// Stops the songs first.
    bool stopOthers = false;
    float pitch = 1;
    float volume = 1;
};

/// What sound needs of the layers above; the app fills it in. Any of them may be left empty.
struct AudioLinks {
    std::function<bool()> isSceneChanging;
    /// Brings the reward map's manager into being.
    std::function<void()> requireRewardMap;
    std::function<void(bool muted)> muteAds;
};

class SoundCatalogue;

/// Plays every sound by its id on a growing pool of sources, starts each scene's song, and follows the music and sound
/// switches. Its operations are static, and do nothing while there is no manager:
///
///     AudioManager::PlaySound(GameAudioNames::HitSound);
///     AudioManager::PlaySound(GameAudioNames::GameLoseSong, {.stopOthers = true});
class AudioManager : public Component {
public:
    static inline Ref<AudioManager> Instance;
    static inline AudioLinks Links;
    static constexpr SoundOptions AsSong{.loop = true, .stopOthers = true};

    static void PlaySound(MenuAudioNames name, SoundOptions options = {});
    static void PlaySound(MapAudioNames name, SoundOptions options = {});
    static void PlaySound(GameAudioNames name, SoundOptions options = {});
    /// A clip from outside the catalogues.
    static void PlaySound(const AudioClip& clip, std::string_view group, SoundOptions options = {});

    /// A switch is on at 1 and off at any other value.
    static void SetSoundAndMusicSnapShot(int music, int sound);
    /// Starts one of the two level songs.
    static void GameSound();
    /// Starts the active scene's song, a frame from now.
    static void ContinueMusic();
    static void AfterAdsMusicControl();
    /// The snail's tune stops the song: this brings it back after `delay` seconds.
    static void OnSnailAnimationFinished(float delay);
    static bool IsSongPlaying();
    /// Writes the state of every source to the error log.
    static void DebugAudioVariables();

    const std::vector<Ref<AudioSource>>& AudioSourcesObjects() const { return sources; }

    void OnCreate() override;
    void OnStart() override;

private:
    static void Play(AudioType type, int id, SoundOptions options);
    AudioSource& IdleSource();

    std::shared_ptr<const SoundCatalogue> catalogue;
    std::vector<Ref<AudioSource>> sources;
};

}  // namespace glimmer::inline foundation
