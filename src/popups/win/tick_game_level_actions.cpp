/*
 * Decides where a won level leads. Tick reports the win to analytics, then takes the first branch
 * that fits: the reward map's popup, the rating popup, the booster's tutorial or the ordinary way
 * on. The last runs in ContinueAfterWin, a routine of its own, which ends in MoveOn, either
 * directly or by handing it to the remove-ads controller. AddLevelActions must have put the step
 * into the level's loop for this to happen.
 */
#include "popups/win/tick_game_level_actions.h"

#include <stdexcept>

#include "foundation/preferences/static_game_variables.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/ending/level_end.h"
#include "gameplay/ending/special_levels.h"
#include "gameplay/ending/tick_game_level_cleared_screen.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/screen/game_ui_manager.h"
#include "gameplay/turn/game_loop_builder.h"
#include "gameplay/turn/game_looper_manager.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"
#include "popups/tutorials/game_tutorial.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/analytics/level_design_event.h"
#include "services/game_facts.h"
#include "store/remove_ads/remove_ads_controller.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::popups {
namespace {

using namespace gameplay;
using store::RemoveAdsController;
using Popups = ui::PopupReferenceHolderGame;

constexpr double AnnouncementDelay = 0.5;

void AnnounceBooster() {
    GameUIManager::Instance->GameTutorial->SetActive(true);
    GameTutorial::Instance->ControlAndActivateWinTutorial();
}

/// The first levels follow each other with no popup and no map between them.
bool IsConsecutivePlay() {
    // The limit itself is excluded: with a limit of 5, a last opened level of 4 still goes
    // straight on, while 5 gets the popup.
    return StaticPlayerPref::LastOpenedLevel() < StaticGameVariables::ConsecutiveLevelPlay();
}

void MoveOn() {
    if (IsConsecutivePlay()) {
        ui::SceneController::Instance->GotoGame();
    } else {
        ui::PopupManager::Instance->OpenPopup(Popups::MenuComplete());
    }
}

bool IsRemoveAdsOfferDue() {
    // Without a controller no offer is due.
    return RemoveAdsController::Instance && RemoveAdsController::Instance->ControlRemoveAdsPopupAfterAds(false);
}

}  // namespace

Routine TickGameLevelActions::Tick() {
    Log::Info("Game Win Tick | Level Actions");
    using Design = services::LevelDesignAnalyticEventParameters;
    const int moves = GameplayDataManager::Instance->RemainingMovesOnWin;
    // Empty when the win has no reward map to report; the plain win event, with just the moves, is
    // sent then.
    const auto rewardMap = services::facts::RewardMap();
    services::EventAnalyticsManager::AnalyticsLevelDesign(
        rewardMap ? Design::FromRewardGameWin(moves, StaticPlayerPref::SelectedLevel, rewardMap->rewardIndex)
                  : Design::FromGameWin(moves));

    // The order is the priority: a reward map hides a due rating, and a rating hides the booster's
    // tutorial.
    if (IsOnRewardMap()) {
        ui::PopupManager::Instance->OpenPopup(Popups::RewardMenuComplete());
    } else if (Preferences::GetInt("rate_remove") == 0 && SpecialLevels::IsRateUsLevel(StaticPlayerPref::OpenLevel())) {
        ui::PopupManager::Instance->OpenPopup(Popups::RateUs());
    } else if (GameTutorial::IsBottomBososterTutorialLevel()) {
        After(AnnouncementDelay, AnnounceBooster);
    } else {
        // Started and not awaited, so this step can finish at the end of the frame while the
        // routine goes on in the next one.
        StartRoutine(ContinueAfterWin());
        if (const auto offer = RemoveAdsController::Instance) offer->ControlAndOpenRemoveAdsPopupWithLevelSystem(0);
    }
    co_await WaitFor::EndOfFrame();
}

Routine TickGameLevelActions::ContinueAfterWin() {
    co_await WaitFor::NextFrame();
    if (IsConsecutivePlay()) PrepareNextLevel();

    // Reads the flag and clears it in one go, so an interstitial counts for one win and can't
    // bring up the offer after a later one.
    const bool sawAd = std::exchange(TickGameLevelClearedScreen::isAdsShowed, false);
    Log::Info("Remove Ads Game Level Actions canShowRemoveAds : {}", ToText(IsRemoveAdsOfferDue()));
    Log::Info("remove ads  isAdsShowed{} shouldShowRemoveAds {}", ToText(sawAd),
              ToText(RemoveAdsController::ShouldShowRemoveAdsNextAds));
    if (sawAd && (IsRemoveAdsOfferDue() || RemoveAdsController::ShouldShowRemoveAdsNextAds)) {
        // MoveOn is handed over instead of called, so going on is up to the controller here.
        RemoveAdsController::Instance->RemoveAdsActions(MoveOn);
    } else {
        MoveOn();
    }
}

void AddLevelActions(SceneObject& root) {
    auto* looper = root.GetInChildren<GameLooperManager>();
    if (!looper) throw std::logic_error("the win's last step needs the level's loop");
    looper->AddSteps(LoopSlot::AfterWin, [](GameLoopBuilder& loop) { loop.OnWin<TickGameLevelActions>(); });
}

}  // namespace glimmer::popups
