/*
 * Keeps the sound and music switches in the stored preferences, and opens or closes the settings
 * popup of the current scene. A press on a switch flips the stored value, applies both switches to
 * the audio, saves, and then tells the listeners the new state. In a level the popup also pauses
 * play, and closing it resumes play after a short delay.
 */
#include "popups/settings/settings_manager.h"

#include "foundation/audio/audio_manager.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "platform/runtime/application.h"
#include "platform/storage/preferences.h"
#include "popups/support/user_report_controller.h"
#include "popups/tutorials/game_tutorial.h"
#include "shooting/launcher/catapult_manager.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::popups {
namespace {

using namespace ui;
using gameplay::GameStatus;
using gameplay::InGameManager;

constexpr float ResumeDelay = 0.5f;

int Stored(PlayerPrefsEnums member) {
    return PlayerPrefsManager::GetPrefValue<int>(member);
}

/// Gives the new state.
bool Flip(PlayerPrefsEnums member) {
    // Turns 0 into 1 and 1 into 0. The sum is made in 64 bits, so even the largest stored int can
    // be raised by one without overflow.
    const int value = static_cast<int>((Stored(member) + std::int64_t{1}) % 2);
    PlayerPrefsManager::SetPrefValue(member, value);
    // Reads the switches back from the preferences, so the new value has to be stored before this.
    SettingsManager::ApplySwitches();
    return value == 1;
}

bool CanPauseLevel() {
    if (GameTutorial::Instance && GameTutorial::Instance->aimTutorialActive) return false;
    const auto launcher = shooting::CatapultManager::Instance;
    // Without a ball in the launcher the level is not ready for a pause.
    if (!launcher || !launcher->MainCatapultBall()) return false;
    const GameStatus status = InGameManager::Instance->GetCurrentGameState();
    // Paused is not among the refused states, as the same button must be able to close the popup
    // again.
    return status != GameStatus::GameTutorial && status != GameStatus::Win && status != GameStatus::Lose;
}

/// Gives whether it opens.
bool OpenOrClose(const Popup* popup) {
    PopupManager& popups = *PopupManager::Instance;
    // Decided before the call below, which changes the active popup.
    const bool opens = popups.ActivePopup() != popup;
    opens ? popups.OpenPopup(popup) : popups.ClosePopup(popup);
    return opens;
}

}  // namespace

bool SettingsManager::IsSoundStatusEnabled() {
    return Stored(PlayerPrefsEnums::Sound) == 1;
}

bool SettingsManager::IsMusicStatusEnabled() {
    return Stored(PlayerPrefsEnums::Music) == 1;
}

void SettingsManager::SetSoundStatus() {
    OnSoundChange.Raise(Flip(PlayerPrefsEnums::Sound));
}

void SettingsManager::SetMusicStatus() {
    const bool isOn = Flip(PlayerPrefsEnums::Music);
    // The link is optional, and it takes the opposite sense: music on means ads not muted.
    if (const auto& muteAds = AudioManager::Links.muteAds) muteAds(!isOn);
    OnMusicChange.Raise(isOn);
}

void SettingsManager::ApplySwitches() {
    AudioManager::SetSoundAndMusicSnapShot(Stored(PlayerPrefsEnums::Music), Stored(PlayerPrefsEnums::Sound));
    Preferences::Save();
}

void SettingsManager::OpenAndCloseSettingsPopup() {
    if (SceneController::IsCurrentSceneGame()) {
        // Guards closing as well as opening, since both come through here.
        if (!CanPauseLevel()) return;
        if (OpenOrClose(PopupReferenceHolderGame::Settings())) {
            InGameManager::Instance->SetCurrentGameState(GameStatus::Paused);
        } else {
            // The level stays paused for another half second after the popup is told to close.
            InGameManager::Instance->SetCurrentGameStateWithDelay(GameStatus::Playing, ResumeDelay);
        }
    } else if (SceneController::IsCurrentSceneMapRegular()) {
        const Popup* settings = PopupReferenceHolderMap::MapSettings();
        // On the regular map the closing is left to the listeners of OnClose; the popup is not
        // closed from here.
        if (PopupManager::Instance->ActivePopup() == settings) return OnClose.Raise();
        PopupManager::Instance->OpenPopup(settings);
    } else if (SceneController::IsCurrentSceneMapReward()) {
        // The result is not needed, as there is no level to pause on this map.
        OpenOrClose(PopupReferenceHolderRewardMap::Settings());
    }
}

void SettingsManager::UserReportOpen() {
    if (UserReportController::Instance) UserReportController::Instance->CreateUserReport();
}

std::string SettingsManager::GetUserId() {
    return Preferences::GetString("playfabid");
}

std::string SettingsManager::GetVersionId() {
    return "V " + Application::Version();
}

}  // namespace glimmer::popups
