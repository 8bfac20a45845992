/*
 * Builds the popup that ends a lost level and carries out its choices. Enabling it fills the level
 * card, and from there a tap on the main button starts the game scene again, while the close
 * button and the device's back key both lead to the map. The daily event's attempt is dropped on
 * destruction, so that step doesn't depend on which way out was taken.
 */
#include "popups/lose/menugameoverselectbooster.h"

#include "ads/ads_manager.h"
#include "features/daily_event/new_daily_event_manager.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/score/score_manager.h"
#include "platform/runtime/log.h"
#include "popups/level/level_exit.h"
#include "popups/popup_parts.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::popups {

using namespace ui;

Widget menugameoverselectbooster::Layout() {
    return WithCast(LevelCard({Heading(Phrase("Level failed!")).TextColor(Theme::Alert)}, Phrase("TRY AGAIN")),
                    {Character("rooster", "sad", 0.85f).Offset({-70, 0}), Character("chick", "cry").Offset({140, 0})});
}

void menugameoverselectbooster::OnEnable() {
    PopupEnums::OnEnable();
    ShowBoosters();
    ActiveTheStars();
    LoadLevel();
}

void menugameoverselectbooster::ActiveTheStars() {
    using namespace gameplay;
    // On a loss the stars of this attempt don't count: with a best of 1 and 2 thresholds passed, a
    // lost game shows 1 star, and in another state the same numbers show 2.
    const bool isLost = InGameManager::Instance->IsCurrentGameStateThis(GameStatus::Lose);
    ShowStars(
        std::max(GameplayDataManager::Instance->lastBestStar, isLost ? 0 : ScoreManager::Instance->passedThreshold));
}

void menugameoverselectbooster::PlayGame() {
    if (!RequireLife()) return;
    Log::Info("QA | Try again button pressed from game over popup.");
    SceneController::Instance->GotoGame();
}

void menugameoverselectbooster::OnCloseButton() {
    GoToMapAfterInterstitial("GameOver", "failedExit", store::InterstitialType::GameFailExit);
}

void menugameoverselectbooster::OnDeviceBack() {
    // The key belongs to a shop that lies over this popup.
    if (PopupManager::Instance->ActivePopup() != OwnPopup()) return;
    PopupEnums::OnDeviceBack();
    GoToMap();
}

void menugameoverselectbooster::OnDestroy() {
    PopupEnums::OnDestroy();
    features::NewDailyEventManager::DropAttempt();
}

}  // namespace glimmer::popups
