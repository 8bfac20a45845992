/*
 * Covers a popup that leads on to the level-complete popup when it is destroyed, a mask that fills
 * by elapsed time, and two switches that share one helper to flip a stored setting together with
 * its icon.
 */
#include "popups/legacy/small_popups.h"

#include "foundation/preferences/player_prefs_manager.h"
#include "platform/runtime/time.h"
#include "popups/level/play_popup_base.h"
#include "popups/popup_parts.h"
#include "popups/settings/settings_manager.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {
namespace {

using namespace ui;
using Popups = PopupReferenceHolderGame;

// Only a stored 1 counts as on. The icon marks the off state, so it takes the old value: 1 becomes
// 0 and the icon shows.
void Switch(PlayerPrefsEnums member, SceneObject& offIcon) {
    const bool wasOn = PlayerPrefsManager::GetPrefValue<int>(member) == 1;
    PlayerPrefsManager::SetPrefValue(member, wasOn ? 0 : 1);
    offIcon.SetActive(wasOn);
    SettingsManager::ApplySwitches();
}

}  // namespace

void MenuSharePopup::OnDestroy() {
    PopupEnums::OnDestroy();
    if (!IsSceneEnding()) PopupManager::Instance->OpenPopup(Popups::MenuComplete());
}

void OpenCloseTimed::Update() {
    // Tested before the time is added, so the object hides one update after the mask is full. At 3
    // seconds the fill is 0.5; the last step can pass 1, hence the clamp.
    if (closeSecond >= Seconds) return Object().SetActive(false);
    closeSecond += Time::Delta();
    maskOpacity = closeSecond / Seconds;
    if (timerMask->fill.amount < 1) timerMask->fill.amount = std::min(maskOpacity, 1.0f);
}

void GameSettingsManager::SoundControl() {
    Switch(PlayerPrefsEnums::Sound, *soundOffIcon);
}

void GameSettingsManager::MusicControl() {
    Switch(PlayerPrefsEnums::Music, *musicOffIcon);
}

}  // namespace glimmer::popups
