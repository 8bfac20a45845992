/*
 * Plays out a loss, from the out-of-moves banner to the offer to play on. The moves are checked
 * again after the banner, because the loss may have been for another reason or moves may have been
 * added meanwhile. In either case the step ends before the lost effects run.
 */
#include "gameplay/ending/tick_game_lose_actions.h"

#include "foundation/audio/audio_manager.h"
#include "gameplay/ending/level_end.h"
#include "gameplay/ending/level_ending.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/screen/game_ui_manager.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::gameplay {
namespace {

using Popups = ui::PopupReferenceHolderGame;

constexpr double BannerSeconds = 2, AfterOfferSeconds = 0.1;
constexpr int MaxPlayOnFailCount = 3;

bool IsOutOfMoves() {
    return GameplayDataManager::Instance->RemainingMoves() <= 0;
}

// The text is requested even for hiding, because Tick hides the banner also when it never showed
// it.
void ShowBanner(bool shown) {
    GameUIManager::Instance->InstantiateOutOfMovesText();
    GameUIManager::Instance->OutOfMoves->SetActive(shown);
}

}  // namespace

Routine TickGameLoseActions::Tick() {
    const Ref<GameplayDataManager> play = GameplayDataManager::Instance;
    InGameManager::Instance->SetCurrentGameState(GameStatus::Lose);
    LevelEnding::Run(&LevelEnding::lossBegins, LevelEnding::Result());
    AudioManager::PlaySound(GameAudioNames::OutOfMoves);

    if (IsOutOfMoves()) {
        ShowBanner(true);
        if (const ui::Popup* tutorial = InGameManager::PreTutorialPopup.Ask().value_or(nullptr)) {
            co_await ui::PopupManager::Instance->ClosePopup(tutorial);
        }
    }
    co_await WaitFor::Seconds(BannerSeconds);
    ShowBanner(false);
    if (!IsOutOfMoves()) co_return;

    // Stops counting at the limit: 0, 1, 2, 3, and then 3 again.
    if (play->PlayOnFailCount < MaxPlayOnFailCount) ++play->PlayOnFailCount;
    const ui::Popup* top = ui::PopupManager::Instance->ActivePopup();
    if (top && top == Popups::GameOver()) co_return;

    // The result is taken anew, since the lossBegins effects and the wait may have changed the
    // level's state.
    LevelEnding::Run(&LevelEnding::lost, LevelEnding::Result());
    // Checked after the lost effects, so they have run even when this popup takes the place of the
    // offer.
    if (const ui::Popup* lives = Popups::LiveReward(); lives && lives->ObjectInScene) co_return;
    ui::PopupManager::Instance->OpenPopup(Popups::PlayOnWithLottery());
    co_await WaitFor::Seconds(AfterOfferSeconds);
}

}  // namespace glimmer::gameplay
