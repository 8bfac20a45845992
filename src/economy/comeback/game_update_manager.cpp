/*
 * Decides whether the update gift is offered, from two stored preferences: a version text and a
 * flag that must be 1. The sequence step either reports no action at once or opens the popup, and
 * the popup's closing then reports the step as completed.
 */
#include "economy/comeback/game_update_manager.h"

#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/routines/behaviour_extensions.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::economy {

using ui::PopupManager;
using ui::PopupReferenceHolderMap;

constexpr std::string_view VersionKey = "LastAppVersion";

std::string GameUpdateManager::LastAppVersion() {
    return Preferences::GetString(VersionKey);
}

void GameUpdateManager::SetLastAppVersion(std::string_view version) {
    Preferences::SetString(VersionKey, version);
}

// Either write alone is enough to make `UpdateGiftSequenceStart` decline: the stored version now
// equals the running one, and the flag is no longer 1.
void GameUpdateManager::SetCurrentVersions() {
    SetLastAppVersion(Application::Version());
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::gameVersionUpdated, 0);
}

void GameUpdateManager::OnCreate() {
    if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance)) return;
    // A copy, so that a later `SetCurrentVersions` changes the preference but leaves this field as
    // it was.
    PreviousVersion = LastAppVersion();
    CurrentVersion = Application::Version();
    Log::Info("Last App version : {}, Application Version: {}", PreviousVersion, CurrentVersion);
    PopupManager::PopupClosed.Subscribe(this, [this](const ui::Popup* popup) {
        if (popup == PopupReferenceHolderMap::UpdateGift()) OnSequenceElementCompleted();
    });
}

void GameUpdateManager::UpdateGiftSequenceStart() {
    const std::string last = LastAppVersion();
    const bool leftToUpdate = PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::gameVersionUpdated) == 1;
    // Versions are compared for equality, not order: with the flag at 1, a stored "1.4" opens the
    // popup on "1.5" and on "1.3" alike.
    if (!leftToUpdate || last.empty() || last == Application::Version()) return OnSequenceElementNoAction();
    PopupManager::Instance->OpenPopup(PopupReferenceHolderMap::UpdateGift());
}

}  // namespace glimmer::economy
