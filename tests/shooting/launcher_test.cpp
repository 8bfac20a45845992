/*
 * Checks how the launcher fills, swaps, throws and refills its balls, from a level's first queue
 * to the volley after a win. A test sets up a field and a list of first balls, shoots or swaps,
 * waits with "until ready" and compares Queue(), whose first entry is the main ball. The wait
 * matters, because a swap or throw changes the queue over time. The last test covers a swap
 * booster built on a shared base class.
 */
#include "economy/lives/life_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/turn/game_looper_manager.h"
#include "gameplay/turn/interaction_lock.h"
#include "platform/physics/collider.h"
#include "platform/runtime/time.h"
#include "shooting/aim/glimmerdrop_aim.h"
#include "shooting/legacy/base_swap_boost.h"
#include "tests/shooting/shooting_test.h"

namespace glimmer::shooting {
namespace {

using namespace gameplay;
using testing::MatchesRegex;
using LauncherTest = ShootingTest;

TEST_F(LauncherTest, TheFirstBallsComeInOrderAndOnlyAsFarAsTheMoves) {
    Play({.rows = Stripe(), .moves = 3, .firstBalls = "r g y v"});
    // Three moves are left, but only red and green are loaded yet.
    EXPECT_EQ(State()["launcher"].ToString(), "[3,2]");
    Do("shoot 0; until ready");
    EXPECT_EQ(Queue(), "g y");
    Do("shoot 30; until ready");
    // One move is left, so violet is held back although it is next in the list; with a single ball
    // there is nothing to swap.
    EXPECT_EQ(Queue(), "y");
    EXPECT_FALSE(Launcher().SwapCatapultBalls());

    // More moves alone do not load a ball; the slots have to be filled again, and violet then
    // follows yellow.
    SetMoves(5);
    Launcher().PopulateCatapultSlots();
    EXPECT_EQ(Queue(), "y v");
}

TEST_F(LauncherTest, AColourThatLeavesTheFieldLeavesTheQueue) {
    Play({.rows = {"b . . . r r . . . . b"}, .firstBalls = "r r y"});
    Do("shoot 0; until ready");
    // The shot clears the two reds, leaving only blue on the field. The waiting red and the listed
    // yellow could match nothing, so both places turn blue.
    EXPECT_EQ(Queue(), "b b");
}

TEST_F(LauncherTest, ChanceNeverGivesAColourFourTimesRunning) {
    Play({.rows = {"b g"}});
    std::string drawn;
    for (int draw = 0; draw < 500; ++draw) {
        drawn += Launcher().TestSuitableColorForBall(BallManager::AvailableColorsList()) == BallColor::blue ? 'b' : 'g';
    }
    // Runs of three must occur and runs of four must not, so the limit is tested from both sides;
    // 500 draws from two colours make a run of three all but certain.
    EXPECT_THAT(drawn, testing::HasSubstr("bbb"));
    EXPECT_THAT(drawn, testing::Not(testing::ContainsRegex("bbbb|gggg")));
    // An empty list of colours still yields a plain ball.
    EXPECT_TRUE(PlainBalls.Contains(Launcher().GetSuitableColorForBall({})));
}

TEST_F(LauncherTest, ATapSwapsOncePerCooldownAndThrowsNothing) {
    Play({.rows = Stripe(), .firstBalls = "r g y"});
    std::vector<BallColor> told;
    Launcher().MainCatapult()->OnCatapultBallChange.Subscribe(this, [&](BallColor color) { told.push_back(color); });
    Swap();
    // Falls within the cooldown of the first swap, so the queue changes once and the listener
    // hears of green only.
    Swap();
    EXPECT_EQ(Queue(), "g r");
    EXPECT_EQ(told, std::vector{BallColor::green});

    // On the main ball's upper half, and for longer than the balls take to change places.
    Do("shoot 0; until ready; run 0.3; press 270 722; run 0.5; release; run 0.1");
    // The shot turns "g r" into "r y" and the long press swaps that to "y r". Only the shot costs
    // a move.
    EXPECT_EQ(Queue(), "y r");
    EXPECT_EQ(Moves(), 19);
}

TEST_F(LauncherTest, ThreeBallsRotateAndMakeRoomForAGift) {
    Play({.rows = Stripe(), .firstBalls = "r g y v b"});
    Launcher().OpenExtraSlot();
    Launcher().PopulateCatapultSlots();
    Swap();
    // A swap with three slots moves each ball one place forward and the main ball to the end.
    EXPECT_EQ(Queue(), "g y r");
    Do("until ready; shoot 0; until ready");
    EXPECT_EQ(Queue(), "y r v");

    Launcher().GiveBallToCatapultByGivenBallColorType(BallColor::blue, true);
    Do("run 0.3");
    Swap();
    // The swap does nothing while the gift is loaded. Violet gives up its place, so three ball
    // objects remain, and comes back after the throw: "y r v", which the next swap turns into "r v
    // y".
    EXPECT_EQ(Queue(), "b y r");
    EXPECT_EQ(Launcher().Object().GetAllInChildren<BallBase>().size(), 3u);
    Do("shoot 40; until ready");
    Swap();
    EXPECT_EQ(Queue(), "r v y");
}

TEST_F(LauncherTest, AFailingOneShotListenerIsRunAgain) {
    Play({.rows = Stripe()});
    int calls = 0;
    Launcher().OnBallThrowOnce.emplace_back([&] {
        if (++calls == 1) throw std::runtime_error("not yet");
    });
    // The first call throws and keeps its listener, the second succeeds and removes it, and the
    // third finds none: two calls in all.
    for (int advance = 0; advance < 3; ++advance) Launcher().TestBallThrow();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Logged("There is an Error while triggering OnBallThrowOnce! Error : not yet"), 1);
}

TEST_F(LauncherTest, OnlyTheFirstThrowCostsALife) {
    Play({.rows = Stripe()});
    const int lives = economy::LifeManager::SingleLifeCount();
    int starts = 0;
    CatapultManager::OnLevelStarted.Subscribe(this, [&] { ++starts; });
    Do("shoot 0; until ready; shoot 20; until ready");
    // The life is taken when the level starts, which happens at the first throw, so the second
    // throw takes only a move.
    EXPECT_EQ(economy::LifeManager::SingleLifeCount(), lives - 1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(Moves(), 18);
}

TEST_F(LauncherTest, TheTestersThrowSkipsTheChecksOfARelease) {
    Play({.rows = Stripe()});
    GlimmerdropAim::Instance->isAimBlocked = true;
    Launcher().ThrowBallChecks({0, 1});
    Do("run 0.5");
    EXPECT_EQ(Moves(), 20) << "a blocked aim throws nothing";
    Launcher().TestThrowMainBall({0, 1});
    Do("until ready");
    EXPECT_EQ(Moves(), 19);
}

TEST_F(LauncherTest, AShotIsQuickAndTheNextBallSoonReady) {
    // Red finds no match where it lands, while blue clears the pair at columns 4 and 5. The next
    // ball has to be ready equally soon in both cases.
    for (const char* first : {"r", "b"}) {
        Play({.rows = {"g y g y b b y g r y g"}, .firstBalls = first});
        Shoot(0);
        const double thrown = Time::Scaled();
        ASSERT_TRUE(Drive().RunUntil([] { return GameLooperManager::Instance->IsTurnRunning(); }, 2));
        const double landed = Time::Scaled();
        Do("until ready");
        EXPECT_NEAR(landed - thrown, 0.33, 0.05);
        EXPECT_LE(Time::Scaled() - landed, 0.6) << "with " << first;
        EXPECT_EQ(At({5, 0}) == NoBall, first[0] == 'b');
    }
}

TEST_F(LauncherTest, AWinFlingsOutABallForEveryMoveOrGivesUp) {
    Play({.rows = Stripe(), .moves = 5});
    // Shared with the volley, since an entry is taken out when its ball is destroyed, which can be
    // after the routine has ended.
    const auto flung = std::make_shared<std::vector<std::uint64_t>>();
    const Ref<BallBase> first = Launcher().MainCatapultBall();
    RoutineHandle volley = Launcher().PushAllBallsOutOfCatapultAtWin(flung);
    ASSERT_TRUE(Drive().RunUntil([&] { return !volley.IsRunning(); }, 1));
    EXPECT_EQ(Moves(), 0);
    EXPECT_EQ(flung->size(), 5u);
    EXPECT_EQ(first->Collider->Layer(), Layers::FallingBall);
    first->Object().Destroy();
    Drive().Step();
    EXPECT_EQ(flung->size(), 4u);

    SetMoves(2);
    volley = Launcher().PushAllBallsOutOfCatapultAtWin(flung);
    // Just over three seconds, after which the volley stops waiting and logs it.
    Do("run 3.1");
    EXPECT_FALSE(volley.IsRunning());
    EXPECT_EQ(Logged("Game win remaining ball stuck time out!!!!!"), 1);
}

TEST_F(LauncherTest, WorksInTenLevelsRunningThoughSomeAreLeftInMidCascade) {
    for (int level = 0; level < 10; ++level) {
        Play({.rows = {"y g y g r r y g y g y", ". . . b r . b", ". . . v"}, .firstBalls = "r g"});
        ASSERT_EQ(Queue(), "r g");
        ASSERT_TRUE(Shoot(0));
        // Levels 1, 4 and 7 are left as soon as the interaction lock is held. The next Play must
        // still begin with "r g", so nothing of the broken-off turn may carry over.
        if (level % 3 == 1) {
            ASSERT_TRUE(Drive().RunUntil([] { return InteractionLock::Value() > 0; }, 2));
            continue;
        }
        Do("until ready");
        EXPECT_EQ(At({4, 0}), NoBall);
        // The second ball is drawn by chance, so only the first is fixed.
        EXPECT_THAT(Queue(), MatchesRegex("g ."));
    }
}

// Supplies only the flight and the new colour; choosing the target is left to the base class.
class Repaint final : public BaseSwapBoost {
    Routine PlaySwapAnimation(Ref<BallBase> target, BallColor color) override {
        co_await FlyToTarget(Object(), target->Position(), 0.25f);
        BallManager::Instance->ChangeBallWithGivenType(color, *target, true);
    }
    BallColor GetNewColor() override { return BallColor::yellow; }
};

TEST_F(LauncherTest, ASwapBoosterPrefersLowBalls) {
    Play({.rows = {"r r r r r r", "r r r r r r", "b r"}});
    Repaint& booster = SceneObject::Create("Repaint").Add<Repaint>();
    booster.minIndexForBottomBalls = 1;
    // No colour may be swapped yet, so there is no target.
    EXPECT_EQ(booster.GetTargetSwapBall(), nullptr);
    booster.swappableColors = {BallColor::red};
    booster.SwapBall();
    Do("run 0.4");
    // Reds fill the upper rows too, but the one in the lowest row is taken. Rows count downwards
    // as negative numbers, so it sits at {1, -2}, and 0.4 seconds covers the flight of 0.25.
    EXPECT_EQ(Rows().back(), "b y");
    EXPECT_LT(glm::distance(booster.Object().Position(), Grid().GetFieldWorldPositionFromIndex({1, -2})), 1e-4f);
}

}  // namespace
}  // namespace glimmer::shooting
