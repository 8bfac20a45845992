/*
 * Plays single turns on small fields and checks the rows, the goal and the status they leave. Play
 * comes first in each test, as it loads the level whose managers are then reached through
 * Instance. Land puts a ball into a cell and sees the turn through, while StartLanding leaves the
 * turn running so that a test can step in midway. Later tests go below that, to the loop's steps,
 * the interaction lock and delayed changes of state.
 */
#include <gmock/gmock.h>

#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/missions/mission_manager.h"
#include "gameplay/turn/game_loop_builder.h"
#include "gameplay/turn/shot_steps.h"
#include "shooting/boosters/booster_manager.h"
#include "tests/gameplay/level_test.h"

namespace glimmer::gameplay {
namespace {

using enum BallColor;
using testing::ElementsAre;
using TurnTest = LevelTest;

TEST_F(TurnTest, ThreeOfAColourPopAndWhatHungFromThemFalls) {
    Play({.rows = {"g r . . . y", "b r", "v . v"}});
    Land(yellow, {5, -1});
    EXPECT_THAT(Rows(), ElementsAre("g r . . . y", "b r . . . y", "v . v")) << "two are no match";
    EXPECT_EQ(Goal(), "8");

    const Ref<BallBase> hanging = Grid().GetBallAtIndex({2, -2});
    // The goal counts the balls left. This shot makes nine; three reds pop and the violet ball
    // below them falls, which leaves five.
    Land(red, {2, -1});
    EXPECT_THAT(Rows(), ElementsAre("g . . . . y", "b . . . . y", "v"));
    EXPECT_TRUE(hanging->isFalling);
    EXPECT_EQ(Goal(), "5");
    EXPECT_THAT(BallManager::AvailableColorsList(), ElementsAre(green, yellow, blue, violet));
}

TEST_F(TurnTest, ABallThatMayNotExplodeBlocksTheMatch) {
    Play({.rows = {"r r r r"}});
    // The match spreads from ball to ball, so the blocked one at {1, 0} also shields {0, 0} behind
    // it. The shot pops with {2, 0} and {3, 0}.
    Grid().GetBallAtIndex({1, 0})->canExplode = false;
    Land(red, {3, -1});
    EXPECT_THAT(Rows(), ElementsAre("r r"));
}

TEST_F(TurnTest, TheGoalIsLookedAtBeforeTheMoves) {
    const std::tuple<BallColor, int, GameStatus> cases[] = {
        {red, 0, GameStatus::Win}, {blue, 0, GameStatus::Lose}, {blue, 1, GameStatus::Playing}};
    for (const auto& [shot, movesLeft, outcome] : cases) {
        Play({.rows = {"r r"}});
        GameplayDataManager::Instance->SetRemainingMoves(movesLeft);
        Land(shot, {0, -1});
        EXPECT_EQ(Status(), outcome);
    }
}

TEST_F(TurnTest, OnlyTheFirstTopRowCountsInAVerticalLevel) {
    Play({.mode = ModeGame::Vertical, .rows = {"r r . . b b b b b b b"}});
    Land(red, {2, 0});
    // Three reds pop, but the shot was not in the row at the start, so two count. The seven blues
    // then make nine, shown as 6/6.
    EXPECT_EQ(Goal(), "2/6");
    Land(blue, {5, -1});
    EXPECT_EQ(Goal(), "6/6");
    EXPECT_EQ(Status(), GameStatus::Win);
}

TEST_F(TurnTest, TheHiddenAmountCanWinWithoutShowing) {
    Play({.mode = ModeGame::Vertical, .rows = {"r"}});
    // Nine hidden steps are more than the six needed, yet the shown count stays at 0. One visible
    // step afterwards makes the mission unfinished again.
    for (int i = 0; i < 9; ++i) MissionManager::Instance->IncreaseCurrentHiddenMissionAmount();
    EXPECT_EQ(Goal(), "0/6");
    EXPECT_TRUE(MissionManager::Instance->CheckIfMissionIsFinished());
    MissionManager::Instance->IncreaseCurrentMissionAmount();
    EXPECT_FALSE(MissionManager::Instance->CheckIfMissionIsFinished());
}

TEST_F(TurnTest, AShotOutsideTheBordersIsMovedInOrElseExplodes) {
    // With the lowest row at 0, the shot below it moves up into the free cell {1, 0}. At 1 even
    // the top row lies outside, so there is no cell to take and the shot explodes.
    for (const auto& [lowestRow, rows] : {std::pair(0, "g b b"), std::pair(1, "g . b")}) {
        Play({.rows = {"g . b"}});
        Grid().Borders.BottomIndex = lowestRow;
        BallBase& shot = BallManager::SpawnBallByColor(blue);
        Grid().SetBallOnGrid(shot, Cell{1, -1});
        GameLooperManager::Instance->SetCurrentLoopData(&shot, Grid().GetBallAtIndex({2, 0}), {}, false);
        GameLooperManager::Instance->StartMainGameLoop();
        FinishTurn();
        EXPECT_THAT(Rows(), ElementsAre(rows));
    }
}

TEST_F(TurnTest, LeavingInMidExplosionDoesNotHoldUpTheNextLevel) {
    Play({.rows = {"r r r r r r r r g"}});
    StartLanding(red, {0, -1});
    Drive().Step(3);
    // The lock must still be held here; otherwise the explosion would be over and leaving would
    // prove nothing.
    ASSERT_FALSE(InteractionLock::IsFree());
    Play({.rows = {"r r g"}});
    Land(red, {0, -1});
    EXPECT_THAT(Rows(), ElementsAre(". . g"));
}

TEST_F(TurnTest, AStuckLockIsReportedOnceAndWaitedFor) {
    Play({.rows = {"g"}});
    {
        // The lock lasts until the end of this block, and FinishTurn behind it can then complete
        // the turn.
        const InteractionLock stuck;
        StartLanding(red, {0, -1});
        Do("run 12");
        EXPECT_EQ(Logged("InteractionLockCheck stuck!!"), 1);
        EXPECT_TRUE(GameLooperManager::Instance->IsTurnRunning());
    }
    FinishTurn();
}

struct SlowStep : BackgroundTick {
    Routine Tick() override {
        // The lock lives in the coroutine across the wait, so it is held for the whole second. The
        // loop does not wait for a background step, only for the lock, through
        // TickWaitForInteractions.
        const InteractionLock lock;
        co_await WaitFor::Seconds(1.0);
    }
};

struct BrokenStep : InstantTick {
    void InitTick() override { throw std::runtime_error("no set-up"); }
    void Run() override { throw std::runtime_error("no step"); }
};

TEST_F(TurnTest, ABrokenStepDoesNotEndTheTurnAndABackgroundStepHoldsItByTheLock) {
    Play({.rows = {"g"}});
    GameLooperManager& looper = *GameLooperManager::Instance;
    looper.SetGameLoop(
        LoopTemplate([](GameLoopBuilder& loop) { loop.EachShot<BrokenStep, SlowStep, TickWaitForInteractions>(); }));
    looper.InitAllTicks();
    // There is no ball in this turn, just a velocity: {3, 4} has length 5, so its normalized y is
    // 4 / 5 = 0.8.
    looper.SetCurrentLoopData(nullptr, nullptr, {3, 4}, true);
    looper.StartMainGameLoop();
    Do("run 0.9");
    EXPECT_NEAR(looper.GetCurrentLoopData().ThrownBallVelocityNormalized.y, 0.8, 1e-6);
    // At 1.1 seconds the slow step has let go of its lock, so the turn is over and its data is
    // back to the defaults.
    Do("run 0.2");
    EXPECT_FALSE(looper.IsTurnRunning());
    EXPECT_FALSE(looper.GetCurrentLoopData().ShouldExplodeThrownBallImmediatelyUponContact);
    // BrokenStep throws once in InitTick and once in Run, and both are reported as faults.
    expectedFaults = 2;
}

TEST_F(TurnTest, TesterKeysWorkOnlyForTesters) {
    Play({.rows = {"g"}, .moves = 7});
    Do("key W; key L; key M; key N");
    EXPECT_EQ(Status(), GameStatus::Playing);
    EXPECT_EQ(State()["moves"].AsInt(), 7);
    Do("set testButtons int 1; key M; key N");
    EXPECT_EQ(State()["moves"].AsInt(), 2);
}

TEST_F(TurnTest, DelayedStateChangesAreNotMerged) {
    Play({.rows = {"g"}});
    InGameManager::Instance->SetCurrentGameStateWithDelay(GameStatus::Crown, 0.5f);
    // The later request falls due first, at 0.1 seconds, and must not replace the one waiting for
    // 0.5.
    InGameManager::Instance->SetCurrentGameStateWithDelay(GameStatus::Paused, 0.1f);
    Do("run 0.3");
    EXPECT_EQ(Status(), GameStatus::Paused);
    Do("run 0.3");
    EXPECT_EQ(Status(), GameStatus::Crown);
}

TEST_F(TurnTest, ALateResumeDoesNotReopenALevelThatHasEnded) {
    Play({.rows = {"g"}});
    InGameManager& game = *InGameManager::Instance;
    game.SetCurrentGameStateWithDelay(GameStatus::Playing, 0.1f);
    game.SetCurrentGameState(GameStatus::Lose);
    Do("run 0.2");
    EXPECT_EQ(Status(), GameStatus::Lose);

    // This request is made after the level ended, not before, so it is carried out.
    game.SetCurrentGameStateWithDelay(GameStatus::Playing, 0.1f);
    Do("run 0.2");
    EXPECT_EQ(Status(), GameStatus::Playing) << "a continue does";

    game.SetCurrentGameState(GameStatus::Win);
    game.SetCurrentGameState(GameStatus::Paused);
    // Pausing a won level does not make it playable: the resume leads back to Win.
    game.SetCurrentGameStateWithDelay(GameStatus::Playing, 0.1f);
    Do("run 0.2");
    EXPECT_EQ(Status(), GameStatus::Win);
}

TEST_F(TurnTest, ATurnMakesWayForTheNextBooster) {
    Play({.rows = {"g"}});
    shooting::BoosterManager::Instance->boostActivated = true;
    Land(red, {0, -1});
    EXPECT_FALSE(shooting::BoosterManager::Instance->boostActivated);
}

}  // namespace
}  // namespace glimmer::gameplay
