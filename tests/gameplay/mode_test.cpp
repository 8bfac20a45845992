// Whole levels, played with real shots.
#include <set>

#include <gmock/gmock.h>

#include "gameplay/balls/ball_templates.h"
#include "gameplay/balls/landing.h"
#include "gameplay/screen/border_collision_check.h"
#include "gameplay/turn/game_looper_manager.h"
#include "platform/physics/collider.h"
#include "platform/runtime/random.h"
#include "platform/runtime/scenes.h"
#include "platform/text/strings.h"
#include "tests/gameplay/level_test.h"

namespace glimmer::gameplay {
namespace {

using enum ModeGame;

/// The kind of ball that a mode is about; blue, where there is a choice.
BallColor GoalOf(ModeGame mode) {
    switch (mode) {
        case Rounded:
        case Egg: return BallColor::centerball;
        case Animals:
        case Ghost: return BallColor::animal;
        case Cage: return BallColor::Cage;
        case GiantBall: return BallColor::GiantBallBlue;
        case Chameleon: return BallColor::Chameleon;
        case SpiderWeb: return BallColor::FixedBallblue;
        case Key: return BallColor::keyblue;
        default: return BallColor::blue;
    }
}

/// One move. A red ball straight up frees the goal; a green one does nothing.
TestLevel OneShotLevel(ModeGame mode, const char* ball) {
    // A row may mix letters with the numbers of a level file, so the goal goes in as its enum
    // value.
    const int goal = static_cast<int>(GoalOf(mode));
    TestLevel level{.mode = mode, .moves = 1, .firstBalls = ball};
    if (IsRoundMode(mode)) {
        // The four empty rows put the goal at {5, -6}, with six red balls around it. A red shot
        // from below completes a match in that ring.
        level.rows = {"", "", "", "", ". . . . . g", ". . . . r r", fmt::format(". . . . r {} r", goal), ". . . . r r"};
    } else {
        // The goal at {7, -1} hangs under six red balls, so it comes down when they pop.
        level.rows = {". . r r r r r r", fmt::format(". g . . . . . {}", goal)};
    }
    return level;
}

/// Every kind that a level file may hold, among plain balls, around the mode's goal.
TestLevel RandomLevel(ModeGame mode, RandomStream& chance) {
    std::vector<BallColor> specials;
    for (const BallTemplate& row : BallTable()) {
        const bool isCenterPiece =
            row.color == BallColor::centerball || row.color == BallColor::Cage || row.color == BallColor::Chameleon;
        // The pieces that stand in the middle of a field are kept out of the draw; one gets in
        // only as the mode's goal, at CenterCell.
        if (!isCenterPiece) specials.push_back(row.color);
    }
    const LevelBorderIndexes borders = FieldLayout::BordersOf(mode);
    TestLevel level{.mode = mode, .moves = 12};
    for (int y = 0; y > -14; --y) {
        std::vector<int> row;
        for (int x = 0; x < FieldColumns; ++x) {
            // The colour is drawn before the cell is looked at, so the centre and the cells
            // outside the borders use up random numbers too. About three cells in ten get a
            // special kind.
            BallColor color = chance.Value() < 0.3f ? chance.Pick(specials) : PlainColors[chance.Range(0, 3)];
            if (Cell{x, y} == CenterCell) color = GoalOf(mode);
            // A 0 in a row is an empty cell.
            row.push_back(borders.CheckGivenIndexWithinBorder({x, y}) ? static_cast<int>(color) : 0);
        }
        level.rows.push_back(Join(row, " "));
    }
    return level;
}

class ShotTest : public LevelTest {
protected:
    void Shoot(float degrees) {
        // An angle of 0 is straight up. Waiting for readiness first lets shots follow one another
        // without a pause of the test's own.
        Do(fmt::format("until ready; shoot {}", degrees));
        FinishTurn();
    }

    /// Counts the turns of the level that is loaded.
    void CountTurns() {
        // The count starts again with each call, so a test loads its level first and calls this
        // afterwards.
        turns = 0;
        GameLooperManager::Instance->OnMainGameLoopStart.Subscribe(this, [this] { ++turns; });
    }

    /// To the level's end. Gives the score and the field as the last turn left them.
    std::string PlayAtRandom(ModeGame mode, int seed) {
        RandomStream chance(seed);
        // Starting the game draws on chance too.
        if (!Drive().HasStarted()) Play({.rows = {"b"}});
        // Two sources of chance are fixed by the one seed: the local stream gives the field and
        // the angles, and this one the draws the game makes itself. It is seeded before the level
        // loads, so that draws made while loading repeat as well.
        Random::Seed(seed);
        Play(RandomLevel(mode, chance));
        CountTurns();
        // A shot that starts no turn, or two, fails the check below at once, and HasFailure then
        // ends the loop instead of repeating the failure for the rest of the level.
        for (int shots = 1; Status() == GameStatus::Playing && !HasFailure(); ++shots) {
            Shoot(chance.Range(-75.0f, 75.0f));
            EXPECT_EQ(turns, shots);
        }
        return fmt::format("{}\n{}", State()["score"].AsInt(), Join(Rows(), "\n"));
    }

    int turns = 0;
};

class ModeTest : public ShotTest, public testing::WithParamInterface<ModeGame> {};

TEST_P(ModeTest, IsWonByFreeingTheGoalAndLostWhenTheMovesRunOut) {
    // The level is the same both times and has one move, so the colour of the shot alone decides
    // between winning and losing.
    for (const auto& [ball, outcome] : {std::pair("r", GameStatus::Win), std::pair("g", GameStatus::Lose)}) {
        Play(OneShotLevel(GetParam(), ball));
        Shoot(0);
        EXPECT_EQ(Status(), outcome) << Goal();
    }
}

TEST_P(ModeTest, RandomPlayLeavesASoundFieldAfterEveryTurn) {
    for (int level = 0; level < 3; ++level) {
        // The thousands keep the modes apart: the mode with value 3 plays seeds 3000, 3001 and
        // 3002. The trace below names the seed of a failing level.
        const int seed = static_cast<int>(GetParam()) * 1000 + level;
        SCOPED_TRACE(seed);
        PlayAtRandom(GetParam(), seed);
    }
}

// The first macro argument is left out, so the test names carry no prefix and end in the name of
// the mode.
INSTANTIATE_TEST_SUITE_P(, ModeTest, testing::ValuesIn(EnumValues<ModeGame>()),
                         [](const auto& mode) { return EnumName(mode.param); });

TEST_F(ShotTest, TheSameSeedAndShotsGiveTheSameGame) {
    const std::string first = PlayAtRandom(Rounded, 7);
    // The game is already running at this second call, unlike at the first. The results can match
    // because PlayAtRandom seeds the game only after making sure that it has started.
    EXPECT_EQ(PlayAtRandom(Rounded, 7), first);
    EXPECT_NE(PlayAtRandom(Rounded, 8), first);
}

TEST_F(ShotTest, AShotOffTheWallThatReachesTheCeilingHoldsWhatLandsOnIt) {
    int bounces = 0;
    OnCollisionThrownNormalBall::OnThrownNormalBallBouncedFromWall.Subscribe(this, [&] { ++bounces; });
    Play({.rows = {"g r"}, .firstBalls = "r g"});
    Shoot(40);
    EXPECT_EQ(bounces, 1);
    Shoot(40);
    // Two balls of the row and both shots make four: the first shot stuck to the ceiling and the
    // second found its hold. Red and then green leaves no three of a colour to pop.
    EXPECT_EQ(Grid().GetGameBalls().Count(), 4);
}

// The second level teaches the bounce, so only there does a wall tell of the shot that touched it.
TEST_F(ShotTest, AWallTellsOfAShotThatTouchesItOnTheSecondLevelOnly) {
    for (const auto& [level, told] : {std::pair(2, true), std::pair(3, false), std::pair(4, false)}) {
        SCOPED_TRACE(level);
        // The number is set before Play, which loads the level under it.
        levelNumber = level;
        Play({.rows = {"g r"}, .firstBalls = "r g"});
        int touches = 0;
        // The walls are looked up after each Play, so the subscriptions go to those of the level
        // just loaded.
        for (BorderCollisionCheck* wall : Scenes::FindAll<BorderCollisionCheck>()) {
            wall->OnBallCollidedWithBorder.Subscribe(this, [&] { ++touches; });
        }
        Shoot(0);
        // A straight shot stays clear of the walls, so even on level 2 nothing is told until the
        // shot at 40 degrees.
        EXPECT_EQ(touches, 0);
        Shoot(40);
        EXPECT_EQ(touches, told ? 1 : 0);
    }
}

TEST_F(ShotTest, ALastShotThatMissesEverythingStillEndsTheLevel) {
    for (const ModeGame mode : {Ghost, Rounded, Cage}) {
        TestLevel level = OneShotLevel(mode, "g");
        // 8 is the animal, this mode's goal. With balls in the first two columns only, the shot at
        // 5 degrees passes them by.
        if (mode == Ghost) level.rows = {"g 8"};
        Play(level);
        CountTurns();
        const int balls = Grid().GetGameBalls().Count();
        Shoot(mode == Ghost ? 5 : 20);
        EXPECT_EQ(Grid().GetGameBalls().Count(), balls);
        EXPECT_EQ(Status(), GameStatus::Lose);
        // The extra time would let a belated second turn show up in the count.
        Do("run 1.5");
        EXPECT_EQ(turns, 1);
    }
}

TEST_F(ShotTest, AShotAtATakenTopCellJustFalls) {
    Play({.rows = {"r r . . . g"}, .firstBalls = "r"});
    // Without its collider the green ball cannot stop the shot, which flies on to a top cell that
    // is already taken.
    Grid().GetBallAtIndex({5, 0})->Collider->SetEnabled(false);
    CountTurns();
    Shoot(0);
    Do("run 3");
    EXPECT_THAT(Rows(), testing::ElementsAre("r r . . . g"));
    // The connection check keeps its own view of the field, so it is asked separately whether the
    // green ball is still the one at this cell.
    EXPECT_EQ(Grid().GetCheckConnectionFromBalls().BallAt({5, 0})->Color, BallColor::green);
    EXPECT_EQ(turns, 1);
}

TEST_F(ShotTest, MirrorsFollowTheLauncherAndChameleonsTheField) {
    // The mirror is 79 at {0, 0} and the chameleon 104 at {2, 0}. The launcher holds red first and
    // yellow after one shot, and the mirror changes with it.
    Play({.rows = {"79 . 104 . . . . . r . y"}, .firstBalls = "r y"});
    EXPECT_EQ(Grid().GetBallAtIndex({0, 0})->GetReducedColor(), BallColor::red);
    Shoot(0);
    EXPECT_EQ(Grid().GetBallAtIndex({0, 0})->GetReducedColor(), BallColor::yellow);

    std::set<BallColor> colors;
    for (int turn = 0; turn < 12; ++turn) {
        // These turns run without a shot; each gives the chameleon a chance to change.
        GameLooperManager::Instance->StartMainGameLoop();
        FinishTurn();
        colors.insert(Grid().GetBallAtIndex({2, 0})->GetReducedColor());
    }
    // Red and yellow lie on the field, and blue comes in through the mirror's count. The set sorts
    // by enum value, which gives the order expected here.
    EXPECT_THAT(colors, testing::ElementsAre(BallColor::blue, BallColor::red, BallColor::yellow));

    // The mirror was counted as blue, and leaves as blue whatever it shows.
    Grid().RemoveBall(Cell{2, 0});
    Grid().RemoveBall(Cell{0, 0});
    EXPECT_EQ(BallManager::BallColors().Count(BallColor::blue), 0);
    // This is the ball at {10, 0}. Had the mirror been counted out by the yellow it shows, this
    // would be 0 and blue would still be 1. The chameleon was removed as well, since it may show
    // either colour.
    EXPECT_EQ(BallManager::BallColors().Count(BallColor::yellow), 1);
}

TEST_F(ShotTest, AShotSpinsARoundFieldAwayFromTheSideItHits) {
    for (const float side : {-1.0f, 1.0f}) {
        TestLevel level = OneShotLevel(Rounded, "g");
        // With more than one move, the shot that spins the field does not also end the level.
        level.moves = 5;
        Play(level);
        Shoot(side * 12);
        Do("run 3");
        // Multiplying by the side turns both directions into one check: the rotation has the sign
        // of the shot's angle.
        EXPECT_GT(side * Grid().GetBallParent().Rotation(), 10);
        const BallBase& ball = *Grid().GetBallAtIndex({5, -4});
        // After the spin the ball must still be where the grid computes its cell to be, or later
        // shots would land beside what the player sees.
        EXPECT_LT(glm::distance(ball.Position(), Grid().GetFieldWorldPositionFromIndex(ball.Index)), 0.001f);
    }
}

TEST_F(ShotTest, ABallThatSwingsOffTheScreenExplodesBetweenTurns) {
    TestLevel level = OneShotLevel(Rounded, "g");
    level.rows[0] = "y";
    // The yellow balls form a chain from the middle column to the corner {0, 0}, so the corner
    // ball is held until the field turns.
    level.rows[1] = "y y y y y";
    level.rows[2] = level.rows[3] = ". . . . . y";
    Play(level);
    // The reference keeps the ball at hand for the checks after it has left the grid.
    const Ref<BallBase> corner = Grid().GetBallAtIndex({0, 0});
    Land(BallColor::blue, {5, -8});
    EXPECT_TRUE(corner->IsUsable());
    // The field is turned by hand with no shot under way, so the explosion has to come from
    // outside a turn. The ball at {5, -2}, nearer the middle, stays on the screen.
    Grid().GetBallParent().SetRotation(30);
    Do("run 0.5");
    EXPECT_TRUE(corner->isDestroyed);
    EXPECT_TRUE(Grid().GetBallAtIndex({5, -2})->IsUsable());
}

}  // namespace
}  // namespace glimmer::gameplay
