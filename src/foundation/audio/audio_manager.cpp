/*
 * Plays clips on a pool of sources that grows when none is idle. A sound id is looked up in the
 * catalogue for its clip and mixer group, and the group also tells songs from other sounds. Each
 * scene load queues that scene's song, which stops the song before it, while the two stored
 * switches choose a snapshot that silences groups without stopping their sources. The static calls
 * share the one Instance, whose source list is the only record of what is playing.
 */
#include "foundation/audio/audio_manager.h"

#include <algorithm>

#include "foundation/audio/sound_catalogue.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/routines/behaviour_extensions.h"
#include "platform/audio/audio.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/scenes.h"
#include "platform/runtime/time.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"

namespace glimmer::inline foundation {
namespace {

constexpr float SnapshotSeconds = 0.01f;
constexpr float DumpSeconds = 0.5f;

const AudioSnapshot OnMasterSnapShot{"OnMaster", {}};
const AudioSnapshot OffSoundSnapShot{"OffSound", {{EffectGroup, 0}}};
const AudioSnapshot OffMusicSnapShot{"OffMusic", {{SongGroup, 0}}};
// A sound outside the two groups answers to neither switch alone.
const AudioSnapshot OffMasterSnapShot{"OffMaster", {{SongGroup, 0}, {EffectGroup, 0}, {"", 0}}};

// A song is known by its mixer group, not by its clip or by looping, so a clip given with a song
// group counts too.
bool IsPlayingSong(const Ref<AudioSource>& source) {
    return source && source->IsPlaying() && NamesASong(source->group);
}

bool IsInLevel() {
    return Scenes::ActiveName() == "game";
}

// A scene that matches no branch starts nothing and leaves the current song playing.
void PlaySceneSong() {
    const std::string& scene = Scenes::ActiveName();
    if (IsInLevel()) {
        AudioManager::GameSound();
    } else if (scene == "mapReward") {
        AudioManager::PlaySound(MapAudioNames::RewardMapSong, AudioManager::AsSong);
    } else if (ToLower(scene).starts_with("map")) {
        AudioManager::PlaySound(MapAudioNames::MapSong, AudioManager::AsSong);
    } else if (scene == "menu") {
        AudioManager::PlaySound(MenuAudioNames::MenuSong, AudioManager::AsSong);
        PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::MainMenuToMap, 1);
    }
}

// A switch that was never stored reads as 0, which is off.
void FollowSwitches() {
    AudioManager::SetSoundAndMusicSnapShot(PlayerPrefsManager::GetPrefValue(PlayerPrefsEnums::Music, 0),
                                           PlayerPrefsManager::GetPrefValue(PlayerPrefsEnums::Sound, 0));
}

void DumpSource(std::size_t index, const AudioSource& source) {
    const auto write = [index](std::string_view property, const auto& value) {
        Log::Error("AudioSourcesObjects[{}].{} : {}", index, property, ToText(value));
    };
    write("clip.name", source.clip.Name());
    write("enabled", source.IsEnabled());
    write("active", source.Object().IsActiveSelf());
    write("isPlaying", source.IsPlaying());
    write("loop", source.loop);
    write("mute", source.mute);
    write("pitch", source.pitch);
    write("volume", source.volume);
    write("group.name", source.group);
}

}  // namespace

void AudioManager::OnCreate() {
    // A duplicate leaves before it makes a catalogue. Play relies on the Instance that stays
    // having one.
    if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance)) return;
    catalogue = std::make_shared<SoundCatalogue>();
}

void AudioManager::OnStart() {
    Scenes::Loaded.Subscribe(this, [](const std::string&) { ContinueMusic(); });
    // The subscription covers later loads; this call covers the scene that is already up.
    ContinueMusic();

    // Both switches would read as off on a fresh install, so they are stored as on here, before
    // FollowSwitches reads them.
    const bool isFirstRun = Preferences::GetInt("Session") == 0 && Preferences::GetInt("FirstTime") == 0;
    if (isFirstRun) {
        PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::Music, 1);
        PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::Sound, 1);
        if (Links.muteAds) Links.muteAds(false);
    }
    FollowSwitches();
}

void AudioManager::PlaySound(MenuAudioNames name, SoundOptions options) {
    Play(AudioType::Menu, static_cast<int>(name), options);
}

void AudioManager::PlaySound(MapAudioNames name, SoundOptions options) {
    Play(AudioType::Map, static_cast<int>(name), options);
}

void AudioManager::PlaySound(GameAudioNames name, SoundOptions options) {
    Play(AudioType::Game, static_cast<int>(name), options);
}

void AudioManager::Play(AudioType type, int id, SoundOptions options) {
    if (!Instance) return;
    const SoundsWithID* entry = Instance->catalogue->Find(type, id);
    // An id without an entry goes on as an empty clip: nothing plays, but stopOthers still stops
    // the songs.
    PlaySound(entry ? entry->clip : AudioClip(), entry ? entry->AudioMixerGrup : "", options);
}

void AudioManager::PlaySound(const AudioClip& clip, std::string_view group, SoundOptions options) {
    if (!Instance) return;
    for (const Ref<AudioSource>& source : Instance->sources) {
        // Only songs are stopped; effects that are sounding play to their end.
        if (options.stopOthers && IsPlayingSong(source)) source->Stop();
    }
    // Comes after the stop, so an empty clip with stopOthers is a way to silence the songs.
    if (!clip) return;

    AudioSource& source = Instance->IdleSource();
    source.clip = clip;
    source.group = group;
    // A pooled source keeps the settings of its last sound, so every option is written again.
    // Otherwise an effect could loop after a song had used the source.
    source.loop = options.loop;
    source.pitch = options.pitch;
    source.volume = options.volume;
    source.Play();
}

// Reuses the first source that has finished, and adds one only when all are busy. Three
// overlapping sounds need three sources, and a fourth sound after one of them ends needs no new
// one.
AudioSource& AudioManager::IdleSource() {
    for (const Ref<AudioSource>& source : sources) {
        if (source && !source->IsPlaying()) return *source;
    }
    return *sources.emplace_back(Object().AddChild("AudioSource").Add<AudioSource>());
}

void AudioManager::SetSoundAndMusicSnapShot(int music, int sound) {
    if (!Instance) return;
    // Music 1 with sound 0 picks OffSoundSnapShot, which sets only the effect group to 0.
    const AudioSnapshot& snapshot = music == 1 ? (sound == 1 ? OnMasterSnapShot : OffSoundSnapShot)
                                               : (sound == 1 ? OffMusicSnapShot : OffMasterSnapShot);
    Audio::TransitionTo(snapshot, SnapshotSeconds);
}

void AudioManager::GameSound() {
    if (!Instance) return;
    if (Links.requireRewardMap) Links.requireRewardMap();
    // AsSong stops the current song first, so a repeated call changes the song and doesn't layer a
    // second one over it.
    PlaySound(Random::Looks().Range(1, 3) == 1 ? GameAudioNames::GameSong : GameAudioNames::GameSongSecond, AsSong);
}

void AudioManager::ContinueMusic() {
    // The scene's name is read when the delayed call runs, not here, so the song fits the scene
    // that is active by then.
    if (Instance) Instance->After(0, PlaySceneSong);
}

void AudioManager::AfterAdsMusicControl() {
    if (!Instance) return;
    FollowSwitches();
    // Asking for the song while one plays would start it again from the beginning, so it is asked
    // for only when none is left.
    if (IsSongPlaying()) {
        Log::Info("After Ads Music Control, song playing correctly.");
    } else {
        Log::Info("After Ads Music Control, something goes wrong we manually play song!");
        ContinueMusic();
    }
}

void AudioManager::OnSnailAnimationFinished(float delay) {
    // The delay runs on the manager itself, so an inactive one is turned away before it starts.
    if (!Instance || !Instance->IsActive()) return;
    Instance->After(delay, [] {
        // The snail also finishes when its level is left, and the map must keep its own song.
        if (IsInLevel()) GameSound();
    });
}

bool AudioManager::IsSongPlaying() {
    return Instance && std::ranges::any_of(Instance->sources, IsPlayingSong);
}

void AudioManager::DebugAudioVariables() {
    if (!Instance) return;
    float stamp = 0;
    // With time stopped the stamp would never get there, so one block has to do.
    do {
        // The loop runs within one call, so each pass adds the same frame time. At 0.2 seconds a
        // frame the stamps are 0.2, 0.4 and 0.6, which makes three blocks.
        stamp += Time::Delta();
        Log::Error("");
        Log::Error("AudioManager Debug TimeStamp : {}", ToText(stamp));
        Log::Error("Is any song playing : {}", ToText(IsSongPlaying()));
        for (std::size_t i = 0; i < Instance->sources.size(); ++i) {
            if (Instance->sources[i]) DumpSource(i, *Instance->sources[i]);
        }
        Log::Error("");
    } while (stamp <= DumpSeconds && Time::Delta() > 0);
}

}  // namespace glimmer::inline foundation
