/*
 * Runs a win from the last shot to the counted stars. Tick takes the result first, drops the field
 * ball by ball, lets the launcher fling what is left, and waits for the falling balls before it
 * reads the score. Both groups of effects get the same result, with the leftover moves and stars
 * filled in between. DroppedBalls links the steps: Drop adds a serial, the ball's destruction
 * removes it, and the wait ends early once the list is empty.
 */
#include "gameplay/ending/tick_game_win_actions.h"

#include "foundation/audio/audio_manager.h"
#include "gameplay/balls/ball_base.h"
#include "gameplay/ending/level_end.h"
#include "gameplay/ending/level_ending.h"
#include "gameplay/grid/ball_manager.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/level/launcher_links.h"
#include "gameplay/level/level_initializer.h"
#include "gameplay/pots/pot_row.h"
#include "gameplay/score/score_manager.h"
#include "gameplay/screen/game_ui_manager.h"
#include "platform/physics/rigid_body.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"
#include "platform/text/strings.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"

namespace glimmer::gameplay {
namespace {

/// The greatest sideways push, and twist, for a ball that the win shakes loose.
constexpr float Scatter = 5;
/// Seconds: always, and then for as long as balls are still falling.
constexpr double SettleTime = 2, LongestFall = 3;

void CloseQuitQuestion() {
    const ui::Popup* top = ui::PopupManager::Instance->ActivePopup();
    using Popups = ui::PopupReferenceHolderGame;
    if (top && (top == Popups::Quit() || top == Popups::QuitForOpenLevel()))
        ui::PopupManager::Instance->ClosePopup(top);
}

void Celebrate() {
    const Ref<SceneObject> tutorial = GameUIManager::Instance->GameTutorial;
    Log::Info("Game win tick game tutorial is active{}", ToText(tutorial && tutorial->IsActiveSelf()));
    // The song silences other sounds, so it has to start before the win effect, which it would
    // otherwise cut off.
    AudioManager::PlaySound(GameAudioNames::GameWinSong, {.stopOthers = true});
    AudioManager::PlaySound(GameAudioNames::GameWinEffect);
    if (LevelInitializer::Instance->levelInfo.GameMode == ModeGame::Vertical) PotRow::Instance->HideShade();
}

}  // namespace

Routine TickGameWinActions::Tick() {
    Log::Info("Game win tick");
    InGameManager::Instance->SetCurrentGameState(GameStatus::Win);
    CloseQuitQuestion();
    // Taken before any effect runs, so newLevel still tells whether the level was unwon when the
    // win began.
    LevelResult result = LevelEnding::Result();
    RemainingMoves = result.remainingMoves;
    LevelEnding::Run(&LevelEnding::winBegins, result);
    Celebrate();
    co_await DropField();
    Log::Info("Game Win Actions | Passed Checkpoints (1): First: <RateUs> Last: <AnalyticsActions>");

    // Read between the two drops: after the field has emptied, but before the launcher uses up its
    // balls.
    result.leftoverMoves = GameplayDataManager::Instance->RemainingMoves();
    // An empty handle means there is nothing to wait for.
    if (const RoutineHandle fling = LauncherLinks::flingLeftBalls(DroppedBalls)) co_await fling;
    co_await WaitForFallingBalls();

    // Read only after the wait, so that points scored during the fall count towards the stars.
    result.stars = ScoreManager::Instance->passedThreshold;
    LevelEnding::Run(&LevelEnding::won, result);
    Log::Info("Game Win Actions | Passed Checkpoints (3): First: <LastOpenedLevelUpdate> Last: <levelActions>");
}

void TickGameWinActions::OpenRemoveAdsShop() {
    ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderGame::RemoveAds());
}

Routine TickGameWinActions::DropField() {
    DroppedBalls = std::make_shared<std::vector<std::uint64_t>>();
    // Cells are copied first because dropping changes the grid while this routine is suspended
    // between frames. Each ball is then looked up again, as an earlier drop may have removed it;
    // an empty cell costs no frame.
    std::vector<Cell> cells;
    for (const BallBase* ball : BallManager::Instance->GetGameBalls().Balls()) cells.push_back(ball->Index);

    for (const Cell cell : cells) {
        if (BallBase* ball = BallManager::Instance->GetBallAtIndex(cell)) {
            Drop(*ball);
            co_await WaitFor::NextFrame();
        }
    }
}

void TickGameWinActions::Drop(BallBase& ball) {
    ball.DropBall();
    // One that bursts instead never reaches a pot.
    if (ball.isExploding || ball.isDestroyed) return;

    // The handler captures the serial by value, so it needs nothing from the ball as that is being
    // destroyed.
    const std::uint64_t serial = ball.Serial();
    DroppedBalls->push_back(serial);
    ball.OnObjectDestroy.Subscribe(this, [this, serial] { std::erase(*DroppedBalls, serial); });
    ball.Rigidbody->AddImpulse({Random::Range(-Scatter, Scatter), 0});
    ball.Rigidbody->AddTorque(Random::Range(-Scatter, Scatter));
}

Routine TickGameWinActions::WaitForFallingBalls() {
    co_await WaitFor::Seconds(SettleTime);
    // The deadline starts after the settling time. An empty list ends the wait after about 2
    // seconds, while a stuck ball can hold it for about 5.
    const double deadline = Time::Scaled() + LongestFall;
    while (!DroppedBalls->empty() && Time::Scaled() <= deadline) co_await WaitFor::EndOfFrame();
}

}  // namespace glimmer::gameplay
