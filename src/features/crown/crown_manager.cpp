/*
 * Keeps the win streak as a number in the preferences and opens its popup as a step of the
 * sequences after a level and at a session's start. The first throw of a level moves the number
 * into a cache and stores 1 in its place; a win puts the cached number back and then raises it. A
 * step that opens no popup reports that it had no action, so its sequence is not left waiting.
 */
#include "features/crown/crown_manager.h"

#include <algorithm>

#include "features/common/map_links.h"
#include "features/crown/crown_steps.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/preferences/static_game_variables.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/routines/behaviour_extensions.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "shooting/launcher/catapult_manager.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::features {
namespace {

bool IsUnlocked() {
    return StaticPlayerPref::LastOpenedLevel() >= CrownManager::MinLevel();
}

bool MayShowPopup() {
    const bool hasNothingToPlay =
        ui::SceneController::IsCurrentSceneMapRegular() && MapLinks::isAtEndOfContent && MapLinks::isAtEndOfContent();
    return !hasNothingToPlay && MapLinks::crownButton && MapLinks::crownButton->IsActiveSelf();
}

}  // namespace

int CrownManager::CrownNumber() {
    return PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::crownNumber);
}

void CrownManager::SetCrownNumber(int value) {
    Log::Info("Setting crownNumber : {}", value);
    if (value <= NoCrown) Preferences::SetInt("EagleActive", 0);
    // The record only rises here. Reaching 4 stores 5, and a later 4 leaves that alone.
    if (CrownNumberFirstTime() < value) {
        Log::Info("Setting CrownNumberFirstTime : {}", value);
        SetCrownNumberFirstTime(value == TopCrown ? TopCrown + 1 : value);
    }
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::crownNumber, value);
}

int CrownManager::CrownNumberFirstTime() {
    return PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::crownFirstTimeSet);
}

void CrownManager::SetCrownNumberFirstTime(int value) {
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::crownFirstTimeSet, value);
}

int CrownManager::MinLevel() {
    return StaticGameVariables::CrownOpeningLevel();
}

void CrownManager::CacheAndResetCrownNumber() {
    // Must come first, since the next line overwrites the stored number.
    cachedCrownNumber = CrownNumber();
    SetCrownNumber(NoCrown);
}

void CrownManager::ControlAndIncreaseCrownNumber() {
    // Restored ahead of the checks, so that a win on the reward map keeps the streak without
    // raising it.
    SetCrownNumberFromCache();
    if (RewardMapManager::IsOnRewardMap() || StaticPlayerPref::OpenLevel() < MinLevel()) return;

    Log::Info("Crown Check OpenLevel {} MinLevel {}", StaticPlayerPref::OpenLevel(), MinLevel());
    const int crown = CrownNumber();
    // Both 0 and 1 become 2, a 3 becomes 4, and a 4 stays at 4.
    if (crown >= Inactive && crown <= TopCrown) SetCrownNumber(std::clamp(crown + 1, NoCrown + 1, TopCrown));
}

void CrownManager::ResetCrownNumber() {
    // An Inactive crown stays so, and is not turned into NoCrown by a loss.
    if (CrownNumber() <= Inactive) return;
    SetCrownNumber(NoCrown);
    Log::Info("QA | Game lose | Crown number is set to 1");
    // The top crown's popup may show again once a new streak reaches it.
    CrownOpenOnce = false;
}

int CrownManager::CrownAtStake() {
    const auto& play = gameplay::GameplayDataManager::Instance;
    return Instance && play && play->FirstInput ? Instance->cachedCrownNumber : CrownNumber();
}

void CrownManager::CheckActiveCrown() {
    if (!IsUnlocked()) return OnSequenceElementNoAction(false);
    // From the unlocking on, 0 becomes 1, which is enough for ObjectCanOpen and for the popup
    // below.
    if (CrownNumber() == Inactive) SetCrownNumber(NoCrown);

    const int crown = CrownNumber();
    Log::Info("QA Crown check CrownNumber {}", crown);
    if (crown < NoCrown || crown > TopCrown || CrownOpenOnce) return OnSequenceElementNoAction(false);
    OpenCrownPopup(false);
    // Only the top crown is held to one showing; the lower ones may come up after each level.
    CrownOpenOnce = crown == TopCrown;
}

void CrownManager::CrownSessionSequenceStart() {
    CrownNumber() > NoCrown ? OpenCrownPopup(true) : OnSequenceElementNoAction(true);
}

void CrownManager::OpenCrownPopup(bool isSessionSequence) {
    if (!MayShowPopup() || !TryOpenPopup(ui::PopupReferenceHolderMap::Crown())) {
        OnSequenceElementNoAction(isSessionSequence);
    }
}

void CrownManager::OnSequenceElementNoAction(bool isSessionSequence) {
    isSessionSequence ? CrownSessionSequenceController::ReportNoAction() : CrownSequenceController::ReportNoAction();
}

void CrownManager::OnSequenceElementCompleted() {
    CrownSequenceController::ReportCompleted();
}

bool CrownManager::ObjectCanOpen() {
    return IsUnlocked() && CrownNumber() > Inactive;
}

void CrownManager::OnCreate() {
    // A duplicate stops before subscribing: at the first throw it would cache the 1 that the first
    // manager had just stored.
    if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance)) return;
    shooting::CatapultManager::OnLevelStarted.Subscribe(this, &CrownManager::CacheAndResetCrownNumber);
}

}  // namespace glimmer::features
