/*
 * Runs the map's card for a level, from the choice of popup to the change to the game scene.
 * Enabling it fills the card and may start a booster lesson after a short delay. A lesson blocks
 * the play button, gives boosters and selects them, with its progress kept in preferences so that
 * it carries over between openings. Playing moves a running lesson on, checks for a life and then
 * leaves the map.
 */
#include "popups/level/menu_play_popup.h"

#include "content/levels/level_data_persistence.h"
#include "content/segmentation/segment_level_move_setter.h"
#include "economy/wallet/gift_manager.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/connection/internet_connection_listener.h"
#include "foundation/preferences/level_star_controller.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/ending/level_end.h"
#include "platform/graphics/camera.h"
#include "platform/runtime/log.h"
#include "platform/services/content_client.h"
#include "platform/services/links.h"
#include "platform/storage/preferences.h"
#include "platform/storage/settings.h"
#include "platform/text/strings.h"
#include "popups/level/hard_level_badge.h"
#include "services/config/app_variables.h"
#include "services/test_log/logging_manager.h"
#include "shooting/boosters/boost_variables.h"
#include "shooting/boosters/menu_play_boost_icon.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::popups {
namespace {

using namespace ui;
using economy::BoostType;
using economy::GiftManager;
using economy::GiftType;
using shooting::BoostVariables;
using Pref = PlayerPrefsEnums;

constexpr double TutorialDelay = 0.2;
constexpr int AimDue = 0;

int TutorialStep() {
    return PlayerPrefsManager::GetPrefValue<int>(Pref::BoostTutorial);
}

// Due only for players marked as old-school, and only until the lesson's own preference is set to
// 1.
bool IsBigUpdateDue() {
    return PlayerPrefsManager::GetPrefValue<int>(Pref::OldSchoolPlayerMenuPlayTutorial) == 0 &&
           PlayerPrefsManager::GetPrefValue<int>(Pref::OldSchoolPlayer) == 1;
}

int EarnedStars() {
    const int level = gameplay::PlayedLevel();
    // The reward map keeps its stars under its own keys, apart from those of the regular levels.
    return gameplay::IsOnRewardMap() ? Preferences::GetInt(features::RewardMapManager::StarsKey(level))
                                     : LevelStarController::TryGetLevelStarValue(level);
}

}  // namespace

const Popup* MenuPlayPopup::GetMenuPlayOrNoConnectionForLevel(int level) {
    using content::LevelDataPersistence;
    const bool isOnline = InternetConnectionListener::IsOnline();
    const AssetAvailability availability = LevelDataPersistence::GetLevelAvailability(level);
    // Online, a level that still has to be downloaded counts as in reach. Offline, it must already
    // be on the device.
    const bool isInReach = isOnline ? availability != AssetAvailability::NotAvailable
                                    : availability == AssetAvailability::LocallyAvailable;
    // Availability is judged for `level`, but the load uses the stored open level. The two have to
    // be the same, or the answer is about another level.
    if (isInReach && LevelDataPersistence::LoadDataPreferPersistentPath(StaticPlayerPref::OpenLevel()).IsSuccessful()) {
        return PopupReferenceHolderMap::MenuPlay();
    }
    // A store that holds the level but does not answer is, to the player, no connection, and so is one that has not
    // even sent its catalogue; only a level that the catalogue does not know wants a newer game.
    if (!isOnline || availability == AssetAvailability::RemotelyAvailable || !ContentClient::HasCatalog())
        return PopupReferenceHolderMap::NoConnection();
    // Asking for the popup has a side effect on this path: the market page opens before the update
    // popup is returned.
    Links::Open(services::AppVariables::MarketUri().Current());
    return PopupReferenceHolderMap::UpdateGame();
}

Widget MenuPlayPopup::Layout() {
    // The theme's panel tells the difficulty. Normal gets the bare card and any other theme gets a
    // badge, which says very hard only for the VeryHard panel.
    if (std::string_view(theme.panel) == Theme::Normal.panel) return LevelCard({}, Phrase("PLAY"));
    return LevelCard({}, Phrase("PLAY"), {HardLevelBadge::For(std::string_view(theme.panel) == Theme::VeryHard.panel)});
}

void MenuPlayPopup::OnCreate() {
    PlayerPrefsManager::SetPrefValue(Pref::LevelStars, 0);
}

void MenuPlayPopup::OnEnable() {
    PopupEnums::OnEnable();
    ShowStars(EarnedStars());
    // A missing goal is only logged. The boosters are still set up, and the level can still be
    // played.
    if (!LoadLevel()) Log::Error("StarScore0 /// setModeDesc /// Mode type not found error");
    BoosterControls();
}

void MenuPlayPopup::BoosterControls() {
    // Resets only when neither booster is selected, so a choice already made survives another
    // enable.
    if (!BoostVariables::AimBoost() && !BoostVariables::ExtraSwitchBallsBoost())
        BoostVariables::ResetMenuPlayBoosters();
    ShowBoosters();

    // On the map the locks are 6 and 16. At 10 completed levels only the aim lesson can start, and
    // the method ends at the next check; from 16 on, the other two lessons are considered.
    const int completed = StaticPlayerPref::LastOpenedLevel();
    if (completed >= locks.aim && TutorialStep() == AimDue) StartRoutine(BoostTutorialOpen());
    if (completed < locks.extraSwitch) return;
    // The big update's lesson goes before the one for the extra switch, since it gives both
    // boosters. Without its template, the other may still run.
    if (IsBigUpdateDue() && bigUpdatePopoverTemplate) {
        StartRoutine(OpenBoostTutorialForBigUpdate());
    } else if (TutorialStep() == BoostVariables::AimDone) {
        StartRoutine(BoostTutorialOpen());
    }
}

// Serves the lessons of both boosters; the stored step tells which one is due.
Routine MenuPlayPopup::BoostTutorialOpen() {
    co_await WaitFor::Seconds(TutorialDelay);
    // Looked at again after the wait, because the template or the step may have changed meanwhile.
    // The button is blocked only after this check, so giving up here leaves it usable.
    if (!tutorialTemplate || (TutorialStep() != AimDue && TutorialStep() != BoostVariables::AimDone)) co_return;
    SetPlayButtonEnabledState(false);
    CreateMenuPlayTutorial();
}

void MenuPlayPopup::CreateMenuPlayTutorial() {
    Object().AddChild(tutorialTemplate);
}

void MenuPlayPopup::MenuPlayBoosterTutorialShownHandler(BoostType booster) {
    // Other boosters have no toggle on this card, so they are neither given nor selected.
    if (booster != BoostType::AimBoost && booster != BoostType::ExtraSwitchBallsBoost) return;
    GiftManager::Instance->SetGiftData(
        booster == BoostType::AimBoost ? GiftType::MenuPlayBooster_AimBoost : GiftType::MenuPlayBooster_ExtraSwitchBall,
        1);
    Select(booster);
}

Routine MenuPlayPopup::OpenBoostTutorialForBigUpdate() {
    // Blocked before the wait, unlike in BoostTutorialOpen: nothing after the wait can give up,
    // and the player must not start the level in between.
    SetPlayButtonEnabledState(false);
    co_await WaitFor::Seconds(TutorialDelay);
    Object().AddChild(bigUpdatePopoverTemplate);
}

void MenuPlayPopup::OnBoostTutorialForBigUpdateDestroyed() {
    SetPlayButtonEnabledState(true);
    // Each booster is given before it is selected, so that the selection is backed by stock.
    GiftManager::Instance->AddGiftData(GiftType::MenuPlayBooster_AimBoost, 1);
    Select(BoostType::AimBoost);
    GiftManager::Instance->AddGiftData(GiftType::MenuPlayBooster_ExtraSwitchBall, 1);
    Select(BoostType::ExtraSwitchBallsBoost);
    // Marks the lesson as done. Without this, the next enable would find it due again and give the
    // boosters once more.
    PlayerPrefsManager::SetPrefValue(Pref::OldSchoolPlayerMenuPlayTutorial, 1);
}

// Changes the stored selection and the icon together. Anything but AimBoost is treated as the
// extra switch, so callers must pass one of these two.
void MenuPlayPopup::Select(BoostType booster) {
    BoostVariables::Select(booster, true);
    (booster == BoostType::AimBoost ? GetAimBoost() : GetSwitchBoost()).SetMenuPlayBoosterState(false);
}

shooting::MenuPlayBoostIcon& MenuPlayPopup::GetAimBoost() const {
    // Both the toggle and the icon inside it are dereferenced unchecked, so the layout must have
    // been built.
    return *aim.toggle->GetInChildren<shooting::MenuPlayBoostIcon>();
}

shooting::MenuPlayBoostIcon& MenuPlayPopup::GetSwitchBoost() const {
    return *extraSwitch.toggle->GetInChildren<shooting::MenuPlayBoostIcon>();
}

void MenuPlayPopup::SetPlayButtonEnabledState(bool isInteractable) {
    playButton->SetInteractable(isInteractable);
    Log::Info("play button interactable status changed to {0}", ToText(isInteractable));
}

void MenuPlayPopup::PlayGame() {
    content::SegmentLevelMoveSetter::SendRequestIfLevelNotExist(StaticPlayerPref::OpenLevel());
    const int step = TutorialStep();
    // Pressing play ends a running lesson: the stored step goes up by one. This comes before the
    // check for a life, so it holds even if the shop opens instead.
    if (step == BoostVariables::AimRunning || step == BoostVariables::ExtraSwitchRunning) {
        PlayerPrefsManager::SetPrefValue(Pref::BoostTutorial, step + 1);
    }
    if (RequireLife()) PrepareGame();
}

void MenuPlayPopup::PrepareGame() {
    PlayerPrefsManager::SetPrefValue(Pref::LevelStarsEnd, 0);
    SceneController::Instance->GotoGame();
    if (services::LoggingManager::Instance) services::LoggingManager::CreateLevelLog("PrepareGame", "Level Start");
    // Read after GotoGame, so it relies on the map's camera still being the main one when that
    // call returns.
    Preferences::SetFloat("lastPosMapCam", Camera::Main()->Object().Position().y);
}

}  // namespace glimmer::popups
