/*
 * Runs the teaching step of a level's opening, and the announcement of a booster after a win.
 * ActivateGameTutorial remembers the open level and looks for an interactive tutorial, a booster's
 * unlock or a popup; if none holds the step, a short wait hides the object. The step reports its
 * end through OnEventFinished, which lets one report out and none after a win or a loss. After a
 * win, SetActiveFalse and OnDisable lead through GoOnAfterAnnouncement to the next level or the
 * level-complete popup.
 */
#include "popups/tutorials/game_tutorial.h"

#include <algorithm>

#include "ads/ads_manager.h"
#include "foundation/data/versioned_data.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_game_variables.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/ending/level_end.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/screen/game_ui_manager.h"
#include "platform/storage/preferences.h"
#include "popups/level/play_popup_base.h"
#include "popups/tutorials/aim_demonstration.h"
#include "popups/tutorials/booster_unlock.h"
#include "popups/tutorials/interactive_tutorials.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/config/fire_events.h"
#include "shooting/boosters/boost_type.h"
#include "shooting/boosters/in_game_boost_icon.h"
#include "shooting/launcher/catapult_ball_swapper.h"
#include "shooting/launcher/catapult_manager.h"
#include "store/remove_ads/remove_ads_controller.h"
#include "ui/bars/bar_holders.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::popups {
namespace {

using gameplay::GameStatus;
using gameplay::InGameManager;
using Popups = ui::PopupReferenceHolderGame;

constexpr float EmptyStepSeconds = 0.1f, PlayTutorialSeconds = 0.25f;

bool IsStatus(GameStatus status) {
    return InGameManager::Instance->IsCurrentGameStateThis(status);
}

void Open(ui::PopupRole role) {
    ui::PopupManager::Instance->OpenPopup(ui::FindPopup(role, ui::In::Game));
}

// False when there is no ads manager. The callback is handed to the ad call, and offers the
// removal of ads if that controller exists.
bool TryShowWinInterstitial() {
    const auto shown = [] {
        if (const auto offer = store::RemoveAdsController::Instance) offer->ControlShowRemoveAdsForNextAd();
    };
    const auto ads = store::AdsManager::Instance;
    return ads && ads->TryShowInterstitial("GameWin", "win", true, store::InterstitialType::GameWin, {}, shown);
}

}  // namespace

bool GameTutorial::IsBottomBososterTutorialLevel() {
    const int next = StaticPlayerPref::OpenLevel() + 1;
    return next == SoftTutorialData.ColorBallUnlockLevel || next == SoftTutorialData.FireBallUnlockLevel;
}

void GameTutorial::OnCreate() {
    // An object that doesn't get the slot leaves the unlock levels as they are.
    if (!ClaimSlot(Instance)) return;
    shooting::BoosterUnlocks::ColorBall = SoftTutorialData.ColorBallUnlockLevel;
    shooting::BoosterUnlocks::FireBall = SoftTutorialData.FireBallUnlockLevel;
}

void GameTutorial::OnEnable() {
    FetchFromRemoteConfig();
}

void GameTutorial::OnStart() {
    shooting::CatapultBallSwapper::Instance->OnTutorialDismissed.Subscribe(this, &GameTutorial::SetActiveFalse);
    shooting::CatapultManager::OnBallThrown.Subscribe(this, [this](gameplay::BallColor) { OnBallThrown(); });
}

void GameTutorial::FetchFromRemoteConfig() {
    services::FireEvents::WhenFetched(this, [this](bool isSuccessful) {
        using Record = VersionedData<ListOfGameTutorialPerLevel>;
        const char* key = ListOfGameTutorialPerLevel::Key;
        // A failed fetch falls back on the locally stored record, so the list is filled either
        // way.
        const auto record = isSuccessful ? Record::LoadFromRemoteConfigIfNewer(key) : Record::LoadLocalData(key);
        for (const GameTutorialPerLevel& entry : record.gameTutorialsPerLevel) {
            Log::Info("_gameTutorialID: {} _gameTutorialLevel: {}", entry._gameTutorialID, entry._gameTutorialLevel);
            GameTutorialPerLevels.push_back(entry);
        }
    });
}

void GameTutorial::ActivateGameTutorial() {
    Object().SetActive(true);
    isStarted = true;
    InGameManager::Instance->SetCurrentGameState(GameStatus::GameTutorial);
    // Kept for the whole step: the unlock to finish now and the one that a win announces are both
    // worked out from this number.
    openLevel = StaticPlayerPref::OpenLevel();

    const bool isInteractive = StartInteractiveTutorial();
    // Has to come before Begin, which shows the unlock that this would hide again. The interactive
    // tutorial is a child of its own and isn't touched.
    CloseTutorialObjects();
    if (BoosterUnlock* unlock = UnlockOn(openLevel)) unlock->Begin();
    // CheckPopupTutorials does more than check: it may open a popup or load the launcher. The
    // short circuit keeps it from doing so on top of an interactive tutorial.
    if (!isInteractive && !CheckPopupTutorials()) PlayingTutorial(EmptyStepSeconds);
}

// With two entries for one level, the first in the list wins. Null means that the level isn't
// listed.
const GameTutorialPerLevel* GameTutorial::ListedTutorial() const {
    const auto entry = std::ranges::find(GameTutorialPerLevels, openLevel, &GameTutorialPerLevel::_gameTutorialLevel);
    return entry == GameTutorialPerLevels.end() ? nullptr : &*entry;
}

// False when the level isn't listed, or when its ID is empty or matches no tutorial in
// GameTutorialDatas.
bool GameTutorial::StartInteractiveTutorial() {
    const GameTutorialPerLevel* listed = ListedTutorial();
    if (!listed || listed->_gameTutorialID.empty()) return false;
    const auto data = std::ranges::find(GameTutorialDatas, listed->_gameTutorialID, &GameTutorialData::_gameTutorialID);
    if (data == GameTutorialDatas.end()) return false;

    IGameTutorial& tutorial = Object().AddChild(data->tutorial).Require<IGameTutorial>();
    // Subscribed before the start, so that a tutorial which finishes at once is still heard.
    tutorial.OnTutorialFinished.Subscribe(this, [this] { shouldTutorialContinue = true; });
    tutorial.StartTutorial();
    return true;
}

bool GameTutorial::CheckPopupTutorials() {
    // A listed level never gets a popup, even if its tutorial couldn't be found. Such a level ends
    // with the short wait instead.
    if (ListedTutorial() || gameplay::IsOnRewardMap()) return false;
    const auto entry = SoftTutorialData.Find(openLevel);
    if (!entry) return false;
    if (entry->popup) {
        Open(*entry->popup);
        return true;
    }
    // An entry without a popup is taken for a booster's level, so UnlockOn must find one here.
    // Begin has already run, which leaves the state at running or done; done means that the lesson
    // was finished in an earlier play, and there is nothing to hold the step for.
    if (UnlockOn(openLevel)->State() == UnlockState::Done) return false;
    shooting::CatapultManager::Instance->PopulateCatapultSlots();
    return true;
}

BoosterUnlock* GameTutorial::UnlockOn(int level) const {
    for (const Ref<BoosterUnlock>& unlock : unlocks) {
        if (unlock && unlock->Level() == level) return unlock.Get();
    }
    return nullptr;
}

// The booster belongs to the level after the one just won: with 7 as the open level, the unlock of
// level 8 is returned. Null in every state but a win.
BoosterUnlock* GameTutorial::WonUnlock() const {
    return IsStatus(GameStatus::Win) ? UnlockOn(openLevel + 1) : nullptr;
}

void GameTutorial::PlayTutorial() {
    PlayingTutorial(PlayTutorialSeconds);
}

RoutineHandle GameTutorial::PlayingTutorial(float waitTime) {
    return After(waitTime, [this] {
        // Hiding the object brings on OnDisable, and that reports the step as complete.
        Object().SetActive(false);
        if (Preferences::GetInt("Session") == 1 && StaticPlayerPref::OpenLevel() == 2) {
            services::EventAnalyticsManager::Tutorial_Play_Button();
        }
    });
}

void GameTutorial::OnEventFinished() {
    // Before its start the step can't be completed, and must not use up its one report.
    if (!isStarted || isDeactivated || IsStatus(GameStatus::Win) || IsStatus(GameStatus::Lose)) return;
    Log::Info("GameTutorial OnEventFinished");
    // Set before the report, since the sequence may hide this object in answer, and OnDisable
    // would then come back here.
    isDeactivated = true;
    OnSequenceElementCompleted();
}

void GameTutorial::OnEventFinished(float Delay) {
    After(Delay, [this] { OnEventFinished(); });
}

void GameTutorial::SetActiveFalse() {
    OnEventFinished();
    if (const BoosterUnlock* won = WonUnlock()) return GoOnAfterAnnouncement(*won);
    // Finish is true just once, when the lesson was really running, so a later dismissal doesn't
    // open the settings again.
    if (BoosterUnlock* unlock = UnlockOn(openLevel); unlock && unlock->Finish()) {
        ui::PopupManager::Instance->OpenPopup(Popups::Settings());
    }
}

void GameTutorial::OnDisable() {
    if (isQuitting) return;
    // When the scene itself is ending, nothing is reported or announced, but a running unlock is
    // still marked as done below.
    if (!IsSceneEnding()) {
        OnEventFinished();
        const BoosterUnlock* won = WonUnlock();
        if (won && (!won->IsColorBall() || PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::ChangeBall) >= 1)) {
            return GoOnAfterAnnouncement(*won);
        }
    }
    if (BoosterUnlock* unlock = UnlockOn(openLevel)) unlock->Finish();
}

void GameTutorial::OnQuit() {
    // Keeps the OnDisable that follows from finishing the colour ball's lesson. That one stays at
    // running and is shown again next time, while the fire ball's is done with here.
    isQuitting = true;
    if (BoosterUnlock* unlock = UnlockOn(openLevel); unlock && !unlock->IsColorBall()) unlock->Finish();
}

// Only the aiming lesson of the first level ends with a throw. Elsewhere, or when the hand isn't
// showing, a throw changes nothing.
void GameTutorial::OnBallThrown() {
    if (gameplay::IsOnRewardMap() || gameplay::GameplayDataManager::Instance->CurrentLevel != 1) return;
    if (!aimDemonstration->Object().IsActiveSelf()) return;
    step = 1;
    aimDemonstration->Object().SetActive(false);
    Object().SetActive(false);
}

// The game state must already be Win, or WonUnlock finds nothing and no announcement opens.
void GameTutorial::ControlAndActivateWinTutorial() {
    CloseTutorialObjects();
    if (const Ref<SceneObject> banner = gameplay::GameUIManager::Instance->LevelCleared) banner->SetActive(false);
    const BoosterUnlock* won = WonUnlock();
    if (!won) return;
    if (TryShowWinInterstitial()) {
        Log::Info("Interstitial is Shown Before {} Tutorial!", won->IsColorBall() ? "ColorBall" : "FireBall");
    }
    Open(won->IsColorBall() ? ui::PopupRole::Tuto_ColorBallUnlock : ui::PopupRole::Tuto_FireballGift);
}

void GameTutorial::GoOnAfterAnnouncement(const BoosterUnlock& unlock) {
    // SetActiveFalse and OnDisable can both arrive here for the same announcement. The first goes
    // on and the second is dropped.
    if (std::exchange(hasGoneOn, true)) return;
    // For a colour ball unlocked at level 8, a count of 8 goes straight to the next level and a
    // count of 7 opens the level-complete popup. The fire ball takes the popup whatever the count.
    if (unlock.IsColorBall() && StaticGameVariables::ConsecutiveLevelPlay() >= unlock.Level()) {
        NextLevelWithConsecutiveLevelPlay();
    } else {
        DisplayMenuComplete();
    }
}

void GameTutorial::DisplayMenuComplete() {
    ui::PopupManager::Instance->OpenPopup(Popups::MenuComplete());
}

void GameTutorial::NextLevelWithConsecutiveLevelPlay() {
    gameplay::PrepareNextLevel();
    ui::SceneController::Instance->GotoGame();
}

void GameTutorial::ActivateFiveMoreBallFree() {
    CloseTutorialObjects();
    ui::BottomBarReferenceHolder::Instance->ExtraFiveBallBoost->Object().SetActive(true);
}

void GameTutorial::CloseTutorialObjects() {
    for (const Ref<BoosterUnlock>& unlock : unlocks) unlock->Object().SetActive(false);
    aimDemonstration->Object().SetActive(false);
}

}  // namespace glimmer::popups
