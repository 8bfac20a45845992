/*
 * Shows or hides a sound object by the stored sound switch, and runs one music player whose clip
 * follows the active scene's name. The player leaves in the "game" scene.
 */
#include "foundation/audio/legacy/scene_audio.h"

#include "foundation/audio/audio_manager.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "platform/runtime/scenes.h"

namespace glimmer::inline foundation {

void MuteSound::OnStart() {
    Sound->SetActive(PlayerPrefsManager::GetPrefValue(PlayerPrefsEnums::Sound, 0) != 0);
}

void MusicPlay::OnCreate() {
    const auto& isSceneChanging = AudioManager::Links.isSceneChanging;
    // The link may be unset, so it is tested before it is called. Returning here leaves the slot
    // to its present holder.
    if (Scenes::ActiveName() == "game" || (isSceneChanging && isSceneChanging())) return;
    ClaimSlot(playerInstance, Duplicate::DestroysItsObject);
}

void MusicPlay::OnStart() {
    const std::string& scene = Scenes::ActiveName();
    if (scene == "map" || scene == "map2") {
        Restart(MapAudioClip);
    } else if (scene.find("mapReward") != std::string::npos) {
        // A partial match: any name that contains "mapReward" counts, and a scene that fits
        // neither case keeps its clip.
        Restart(MapRewardAudioClip);
    }
}

void MusicPlay::Update() {
    if (Scenes::ActiveName() == "game") Object().Destroy();
}

void MusicPlay::Restart(const AudioClip& clip) {
    Object().Require<AudioSource>().clip = clip;
    // Switching the object off and on is what makes a source that plays on enable start the new
    // clip.
    Object().SetActive(false);
    Object().SetActive(true);
}

}  // namespace glimmer::inline foundation
