/*
 * Reports a lost level and offers another try. Enabling the popup resets the boosters, tries an
 * interstitial and sends the events. Closing it either leads to the booster choice or back to the
 * map, and a flag set by the button tells OnDestroy which of the two it is.
 */
#include "popups/lose/menugameover.h"

#include "ads/ads_manager.h"
#include "content/levels/level_data_persistence.h"
#include "content/segmentation/segmentation_controller.h"
#include "economy/lives/life_manager.h"
#include "economy/wallet/gem_manager.h"
#include "features/daily_event/new_daily_event_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/ending/level_end.h"
#include "platform/runtime/log.h"
#include "platform/services/analytics.h"
#include "popups/level/level_exit.h"
#include "popups/level/play_popup_base.h"
#include "popups/popup_parts.h"
#include "services/analytics/event_analytics_manager.h"
#include "shooting/boosters/boost_variables.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {
namespace {

using namespace ui;

void TryInterstitial(const std::string& eventName, bool countsPerAction) {
    const int segment = content::SegmentationController::CurrentSegmentID();
    Log::Info("Game over | {} | segment {}", eventName, segment);
    // The reward map shows no interstitials after a loss. The segment is logged before this, so
    // the log also covers the skipped cases.
    if (gameplay::IsOnRewardMap() || !store::AdsManager::Instance) return;
    store::AdsManager::Instance->TryShowInterstitial("GameOver", eventName, countsPerAction,
                                                     store::InterstitialType::GameFail);
}

}  // namespace

void ReportGameOver() {
    services::EventAnalyticsManager::LevelStartEvent();
    const int game = content::LevelDataPersistence::CurrentRewardIndex();
    // The next level is the one after the last opened: 41 gives 42.
    const int nextLevel = StaticPlayerPref::LastOpenedLevel() + 1, coins = economy::GemManager::Gems();
    if (economy::LifeManager::SingleLifeCount() <= 0) {
        SocialEvents::LogAppEvent("No_Heart", 1, {{"game_index", game}, {"level_index", nextLevel}});
    }
    // Progress on the regular map says nothing about a reward map level, so the played level is
    // sent there instead.
    const int level = gameplay::IsOnRewardMap() ? gameplay::PlayedLevel() : nextLevel;
    // The coin balance goes out twice, as the event's value and under "gems".
    SocialEvents::LogAppEvent("Total_Stars", coins, {{"gems", coins}, {"game_index", game}, {"level_index", level}});
}

Widget menugameover::Layout() {
    return Dialog(Phrase("LEVEL FAILED!"),
                  {
                      Box({Character("heart", "broken", 1.7f)}).Size(300, 270),
                      MainButton(Phrase("TRY AGAIN")).Add<ButtonListeners>(Buttons::Button_PlayGame),
                  },
                  {.theme = theme});
}

void menugameover::OnEnable() {
    PopupEnums::OnEnable();
    shooting::BoostVariables::ResetMenuPlayBoosters();
    TryInterstitial("failed", true);
    ReportGameOver();
}

void menugameover::PlayGame() {
    features::NewDailyEventManager::DropAttempt();
    // Must be set before the popup closes, because OnDestroy reads it. Otherwise a retry would
    // also go to the map.
    isTryAgainClicked = true;
    PopupManager::Instance->CloseThenOpenPopup(OwnPopup(), PopupReferenceHolderGame::GameOverSelectBooster());
}

void menugameover::OnDestroy() {
    PopupEnums::OnDestroy();
    // The boosters and the attempt are dropped however the popup ends, even with its scene. The
    // interstitial and the way to the map come after the check, since they need a scene that lives
    // on.
    shooting::BoostVariables::DisableBoostsMap();
    features::NewDailyEventManager::DropAttempt();
    if (IsSceneEnding()) return;
    TryInterstitial("failedExit", false);
    // On a retry the booster choice is next, so the map is only for the other ways of closing.
    if (!isTryAgainClicked) GoToMap();
}

}  // namespace glimmer::popups
