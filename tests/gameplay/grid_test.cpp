/*
 * Checks the field from plain cell arithmetic up to a running level. The first tests need no
 * scene: they pin down neighbours, rings and borders. The others play a small level and work on
 * the ball manager directly, looking at its cells, its colour census, its top row list and the
 * height of the field. Where they land a ball, the fixture also checks at the end of the turn that
 * grid, live balls and census still agree.
 */
#include <gmock/gmock.h>

#include "gameplay/balls/ball_templates.h"
#include "gameplay/grid/field_layout.h"
#include "tests/gameplay/level_test.h"

namespace glimmer::gameplay {
namespace {

using enum BallColor;
using testing::ElementsAre;

// Odd rows sit half a cell to the right. Up left therefore keeps the column when it leaves an odd
// row, {2, -1} to {2, 0}, and lowers it when it leaves an even one, {2, 0} to {1, 1}.
TEST(Cells, StepsAndRingsFollowTheShiftOfOddRows) {
    EXPECT_EQ(GetIndexInDirection({2, -1}, MoveType::UpLeft), (Cell{2, 0}));
    EXPECT_EQ(GetIndexInDirection({2, 0}, MoveType::UpLeft), (Cell{1, 1}));
    EXPECT_EQ(GetIndexInDirection({2, 1}, MoveType::UpLeft), (Cell{2, 2}));
    // The shift is applied anew at each step: {2, -1} goes to {3, -2} and then to {3, -3}.
    EXPECT_EQ(GetIndexInDirection({2, -1}, MoveType::DownRight, 2), (Cell{3, -3}));
    // A ring starts at the lower left and runs anticlockwise. Callers that break ties by position
    // depend on this order.
    EXPECT_THAT(GetIndexesInDistantRadiusNormal({2, -1}, 1),
                ElementsAre(Cell{2, -2}, Cell{3, -2}, Cell{3, -1}, Cell{3, 0}, Cell{2, 0}, Cell{1, -1}));
    // Only the outermost ring is returned, 6 * 3 cells, not the 36 of the whole disc.
    EXPECT_EQ(GetIndexesInDistantRadiusNormal({2, -1}, 3).size(), 18u);
    EXPECT_THAT(GetIndexesInDistantRadiusNormal({2, -1}, 0), ElementsAre());
}

TEST(Cells, BordersCutOddRowsShortAndRoundFieldsToADisc) {
    const LevelBorderIndexes hanging = FieldLayout::BordersOf(ModeGame::Key);
    const LevelBorderIndexes round = FieldLayout::BordersOf(ModeGame::Cage);
    // Even rows hold columns 0 to 10 and odd rows 0 to 9. Row -150 is still inside, so a hanging
    // field may grow far below what a level file fills.
    for (const Cell inside : {Cell{0, 0}, Cell{10, 0}, Cell{9, -1}, Cell{0, -150}}) {
        EXPECT_TRUE(hanging.CheckGivenIndexWithinBorder(inside));
    }
    for (const Cell outside : {Cell{-1, -1}, Cell{10, -1}, Cell{3, 1}}) {
        EXPECT_FALSE(hanging.CheckGivenIndexWithinBorder(outside));
    }
    EXPECT_FALSE(round.CheckGivenIndexWithinBorder({5, 0}));
    EXPECT_TRUE(round.CheckGivenIndexWithinBorder({5, -1}));
}

using GridTest = LevelTest;

TEST_F(GridTest, AShotTakesTheNearestFreeCellInsideTheBorders) {
    Play({.rows = {"b b b b b b b b b b b", ". . . . . . . . . r"}});
    const auto world = [](Cell cell) { return Grid().GetFieldWorldPositionFromIndex(cell); };
    const auto landing = [&](Cell hit, Vec2 point) {
        return Grid().GetIndexOnGridByPosition(point, *Grid().GetBallAtIndex(hit));
    };
    EXPECT_FLOAT_EQ(world(CenterCell).x, 0);
    // Slightly left of straight down, so the lower left neighbour is nearer than {3, -1}.
    EXPECT_EQ(landing({3, 0}, world({3, 0}) + Vec2(-0.1f, -0.7f)), (Cell{2, -1}));
    // The point lies midway between {4, -1} and {5, -1}.
    EXPECT_EQ(landing({5, 0}, {0, world({5, -1}).y - 3}), (Cell{5, -1})) << "of equals, the later in the ring";
    // The nearest cell is beyond the left wall, so the next one inside is taken.
    EXPECT_EQ(landing({0, 0}, world({-1, -1})), (Cell{0, -1}));
    // {9, -1} is taken and {10, -1} lies outside, so the answer is the hit ball's own cell.
    // Callers must be ready for a taken one.
    EXPECT_EQ(landing({10, 0}, world({10, -1})), (Cell{10, 0})) << "none is free";
    EXPECT_EQ(Grid().GetIndexOnGridByPosition(world({7, 0}) + Vec2(0.4f, 0.5f)), (Cell{7, 0}));
}

TEST_F(GridTest, ANewcomerTakesThePlaceOfTheBallRemovedLast) {
    Play({.rows = {"b g r v"}});
    Grid().RemoveBall(Cell{0, 0});
    Grid().RemoveBall(Cell{2, 0});
    Grid().SetBallOnGrid(BallManager::SpawnBallByColor(blue), Cell{7, 0});
    // The new ball fills the gap left by {2, 0}, while the older gap of {0, 0} is skipped when
    // cells are listed. The colour list works differently: blue left it and comes back at its end.
    EXPECT_THAT(Grid().GetGameBalls().Cells(), ElementsAre(Cell{1, 0}, Cell{7, 0}, Cell{3, 0}));
    EXPECT_THAT(BallManager::AvailableColorsList(), ElementsAre(green, violet, blue));
}

TEST_F(GridTest, ABallForATakenCellFallsAndLeavesItsHolderAlone) {
    Play({.rows = {"b g"}});
    const Ref<BallBase> intruder = BallManager::SpawnBallByColor(red);
    EXPECT_FALSE(Grid().SetBallOnGrid(*intruder, Cell{0, 0}));
    EXPECT_EQ(Logged("GameBall already contains Index : (0, 0)! Dropping new ball..."), 1);
    EXPECT_TRUE(intruder->isFalling);

    // An index alone doesn't make a ball the holder of a cell. Removing or changing the intruder
    // must leave the blue ball at {0, 0} in place.
    intruder->Index = {0, 0};
    Grid().RemoveBall(*intruder);
    Grid().ChangeBallWithGivenType(yellow, *intruder, true);
    Land(violet, {5, 0});
    EXPECT_THAT(Rows(), ElementsAre("b g . . . v"));
}

TEST_F(GridTest, AReplacedBallHandsOnItsCellItsAnchorAndItsGoal) {
    Play({.mode = ModeGame::Vertical, .rows = {"b r . . g", "v"}});
    Grid().ChangeBallWithGivenType(red, *Grid().GetBallAtIndex({0, 0}), true);
    EXPECT_EQ(BallManager::BallColors().Count(blue), 0);
    EXPECT_EQ(Grid().GetCheckConnectionFromBalls().BallAt({0, 0})->Color, red);
    // Completes three reds. The two in the top row count for the goal; the shot in the row below
    // and the violet ball that falls don't.
    Land(red, {1, -1});
    EXPECT_EQ(Goal(), "2/6");
}

TEST_F(GridTest, ATallFieldKeepsItsLowestBallOnTheBottomBorder) {
    // Twenty greens and four reds hang in column 0, in rows 0 to -23.
    std::vector<std::string> rows(20, "g");
    rows.insert(rows.end(), 4, "r");
    Play({.rows = rows});
    const float bottom = Grid().Borders.LevelBottomBorder.y;
    const auto heightAtRest = [&](Cell cell) {
        Do("until ready");
        return Grid().GetBallAtIndex(cell)->Position().y;
    };
    EXPECT_NEAR(heightAtRest({0, -23}), bottom, 0.01);
    Land(blue, {0, -24});
    EXPECT_NEAR(heightAtRest({0, -24}), bottom, 0.01);
    // Pops the reds in rows -20 to -23 and cuts off the blue ball below them, so row -19 becomes
    // the lowest and the field comes down.
    Land(red, {1, -22});
    EXPECT_NEAR(heightAtRest({0, -19}), bottom, 0.01);

    Play({.rows = {"g", "g"}});
    EXPECT_NEAR(Grid().GameFieldParent->Position().y, FieldLayout::Ceiling(), 0.01);
}

TEST_F(GridTest, AnUnknownKindLeavesItsCellEmpty) {
    Play({.rows = {"b 999 -7 g"}});
    EXPECT_THAT(Rows(), ElementsAre("b . . g"));
    EXPECT_EQ(Logged("no template for 999"), 1);
}

}  // namespace
}  // namespace glimmer::gameplay
