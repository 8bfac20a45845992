/*
 * Plays booster balls in real levels and compares what is left on the field, the score and the
 * combo count with hand-worked results. Most tests lay out rows of balls, throw a booster from the
 * launcher and wait for the turn to end. Others start a landing directly or replace a ball's
 * explode handlers, to look at the affected cells or their timing. Rows are numbered downwards
 * from 0 at the ceiling, so the third row has y = -2.
 */
#include <gmock/gmock.h>

#include "gameplay/combo/glimmerdrop_combo_system.h"
#include "gameplay/kinds/explode_sequence.h"
#include "gameplay/legacy/on_explode_v_shape_ball.h"
#include "gameplay/score/score_manager.h"
#include "gameplay/turn/game_looper_manager.h"
#include "platform/animation/animator.h"
#include "shooting/launcher/catapult_manager.h"
#include "tests/gameplay/level_test.h"

namespace glimmer::gameplay {
namespace {

using enum BallColor;
using testing::ElementsAre;
using Field = std::vector<std::string>;

class BoosterBallTest : public LevelTest {
protected:
    /// Puts the ball in the launcher and shoots it, which must make exactly one turn.
    void Throw(BallColor kind, float degrees = 0) {
        shooting::CatapultManager::Instance->GiveBallToCatapultByGivenBallColorType(kind, true);
        turns = 0;
        // Dropping the previous subscription first keeps a second Throw in the same level from
        // counting its turn twice.
        GameLooperManager::Instance->OnMainGameLoopStart.Unsubscribe(this);
        GameLooperManager::Instance->OnMainGameLoopStart.Subscribe(this, [this] { ++turns; });
        Do(fmt::format("until ready; shoot {}", degrees));
        FinishTurn();
        EXPECT_EQ(turns, 1);
    }

    // Rows alternate between 11 and 10 balls, starting with 11 at the ceiling, so Wall(5) holds 3
    // * 11 + 2 * 10 = 53.
    static Field Wall(std::size_t rows) {
        Field field;
        while (field.size() < rows) field.push_back(field.size() % 2 ? "g g g g g g g g g g" : "g g g g g g g g g g g");
        return field;
    }
    static int Count() { return Grid().GetGameBalls().Count(); }
    static int Score() { return ScoreManager::Instance->totalScore; }

private:
    int turns = 0;
};

TEST_F(BoosterBallTest, TheBombAndTheColourBallClearTwoRingsWhereverTheyLand) {
    for (const BallColor kind : {dynamite, colorBall}) {
        SCOPED_TRACE(EnumName(kind));
        for (const ModeGame mode : {ModeGame::ClearAllBalls, ModeGame::Ghost}) {
            // The three rows hold 11 + 10 + 11 = 32 balls. Seven go, and the score is 7 * 10 + 50
            // = 120.
            Play({.mode = mode, .rows = {"8 g g g g g g g g g g", Wall(2)[1], Wall(1)[0]}});
            Throw(kind);
            EXPECT_EQ(Count(), 32 - 7);
            EXPECT_EQ(Score(), 7 * 10 + 50);
        }
        // The booster stops in column 5, so two rings reach columns 3 to 7. The balls in 3 and 7
        // go, while those in 2 and 8 are one step too far.
        Play({.rows = {"g . g g . . . g g"}});
        Throw(kind);
        EXPECT_THAT(Rows(), ElementsAre("g . g . . . . . g")) << "at the ceiling";

        Play({.rows = {"g g g g g 78 g g"}});
        Throw(kind);
        EXPECT_EQ(Count(), 8) << "resin smothers it";
        EXPECT_EQ(Score(), 0);
    }
}

TEST_F(BoosterBallTest, TheFireBallBurnsThroughUntilItIsStoppedOrSpent) {
    const std::string column = ". . . . . g", pair = ". . . . g g";
    // The shot comes from below and burns the one ball of the last row and the two above it, which
    // makes 3 * 10 = 30 points. The resin in the third row then stops it, so the upper three rows
    // stay.
    Play({.rows = {column, pair, ". . . . . 78", pair, column}});
    Throw(fireball);
    EXPECT_THAT(Rows(), ElementsAre(column, pair, ". . . . . 78"));
    EXPECT_EQ(Score(), 30);
    EXPECT_EQ(GlimmerdropComboSystem::Instance->ComboCounter, 1);

    Play({.rows = Wall(15)});
    Throw(fireball);
    EXPECT_EQ(At({5, -4}), NoBall);
    EXPECT_EQ(At({5, -1}), green) << "out of its reach";

    // The only ball is in column 0, away from the straight path. The booster touches nothing, and
    // that breaks the combo.
    Play({.rows = {"g"}});
    Throw(fireball);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(GlimmerdropComboSystem::Instance->ComboCounter, 0);

    Play({.rows = Wall(5)});
    Throw(fireball, 50);
    EXPECT_LT(Count(), 53) << "it comes back off the wall";
}

TEST_F(BoosterBallTest, AShotBouncesOffAMushroomButABoosterGoesOffOnIt) {
    Play({.rows = {"g g g g g 51 g g"}});
    Throw(red);
    // Still the eight from the start, so the red ball did not stay on the field.
    EXPECT_EQ(Count(), 8);
    Throw(colorBall);
    EXPECT_EQ(At({5, 0}), mushroomObstacleHorizontal);
    EXPECT_LT(Count(), 8);
}

TEST_F(BoosterBallTest, EachSideBoosterClearsWhatTheAimShows) {
    for (int value = int(SideBoosterBalls.first); value <= int(SideBoosterBalls.last); ++value) {
        SCOPED_TRACE(EnumName(BallColor(value)));
        Play({.rows = Wall(10)});
        // The first free row under ten rows, which occupy y = 0 to -9.
        const Cell landing{5, -10};
        std::vector<Ref<BallBase>> balls;
        for (BallBase* ball : Grid().GetGameBalls().Balls()) balls.emplace_back(ball);
        // Taken before the landing starts, because the explosions empty cells and the comparison
        // below needs the field as it was.
        const std::vector<Cell> cells = Grid().GetGameBalls().Cells();

        CellSet shown;
        StartLanding(BallColor(value), landing, true).Object().Require<IExplodeArea>().GetExplodeArea(landing, shown);
        std::vector<Cell> hit, expected;
        for (const Ref<BallBase>& ball : balls) {
            // Balls that are already exploding when StartLanding returns would never reach the
            // subscription below, so they are noted here.
            if (ball->isExploding) hit.push_back(ball->Index);
            // The cell is captured by value, which ties the note to where the ball was now and not
            // to its Index at the time of the event.
            ball->OnExplode.Subscribe(this, [&hit, cell = ball->Index](const auto&) { hit.push_back(cell); });
        }
        FinishTurn();
        // The shown area may include cells without a ball, such as empty ones, so it is cut down
        // to those that were filled.
        std::ranges::copy_if(shown, std::back_inserter(expected),
                             [&](Cell cell) { return std::ranges::count(cells, cell); });
        // Keeps an empty area from passing as a match with no hits. The comparison after it also
        // fails if a ball is hit twice.
        EXPECT_GE(expected.size(), 8u);
        EXPECT_THAT(hit, testing::UnorderedElementsAreArray(expected));
    }
    Play({.rows = Wall(3)});
    Throw(SideBoosterYellow, 50);
    EXPECT_EQ(Rows(), Wall(2));
}

TEST_F(BoosterBallTest, ShapesListTheirCellsNearestFirst) {
    using enum EffectShape;
    // The range includes the centre: 3 for Horizontal gives the centre and two cells on either
    // side, nearest pair first. Vertical changes column from row to row because neighbouring rows
    // are offset by half a ball. Snail adds no cells.
    const std::tuple<EffectShape, int, std::vector<Cell>> cases[] = {
        {Horizontal, 3, {{5, -4}, {6, -4}, {4, -4}, {7, -4}, {3, -4}}},
        {Vertical, 3, {{5, -4}, {4, -3}, {5, -2}}},
        {VShape, 3, {{5, -4}, {5, -3}, {4, -3}, {6, -2}, {4, -2}}},
        {Circular, 0, {{5, -4}}},
        {Snail, 3, {}},
    };
    for (const auto& [shape, range, expected] : cases) {
        CellSet cells;
        OnExplodeSequence::GetBallIndices({.effectShape = shape, .range = range}, {5, -4}, cells);
        EXPECT_EQ(std::vector(cells.begin(), cells.end()), expected) << EnumName(shape);
    }
    CellSet cells;
    EXPECT_THROW(OnExplodeSequence::GetBallIndices({.effectShape = LowestNthLine}, {}, cells), std::invalid_argument);
}

TEST_F(BoosterBallTest, ElementsWaitForTheirEffectsAndForEachOther) {
    const Template second{"Effect", [](SceneObject& effect) {
                              effect.Add<Animator>(ClipSet{.clips = {Clip("Play", 1)}, .initial = "Play"});
                          }};
    Play({.rows = {"64 g g g g g"}});
    BallBase& source = *Grid().GetBallAtIndex({0, 0});
    // Removes the reactions the ball came with, so that only the sequence added below acts.
    source.OnExplode.Clear();
    // The first element waits for its one-second clip before clearing column 1, and the joined one
    // clears column 2 at once. The appended one starts after that second plus its 0.5 offset, then
    // spreads 1.5 seconds over three cells: column 4 at 1.5, 5 at 2.0 and 3 at 2.5.
    source.Object().Add<OnExplodeSequence>(std::vector<OnExplodeSequenceElement>{
        {.offSet = {1, 0}, .spawnObject = second, .isAnimationFirst = true},
        {.animationType = AnimationType::Join, .offSet = {2, 0}, .spawnObject = second},
        {.animationType = AnimationType::Append,
         .offSet = {4, 0},
         .range = 2,
         .activateDestroySequence = true,
         .destroySequence = {.duration = 1.5f, .offSet = 0.5f}}});
    source.ExplodeBall();
    // Samples fall a quarter second away from the expected changes, at 0.25, 0.75, 1.25 and so on,
    // so frame rounding cannot tip a result.
    Do("run 0.25");
    for (const char* gone : {"2", "2", "12", "124", "1245", "12345"}) {
        std::string columns;
        for (int x = 1; x <= 5; ++x) columns += Grid().GetBallAtIndex({x, 0})->IsUsable() ? "" : std::to_string(x);
        EXPECT_EQ(columns, gone);
        EXPECT_FALSE(InteractionLock::IsFree());
        Do("run 0.5");
    }
    EXPECT_TRUE(InteractionLock::IsFree());
}

// From (2, -2) the arms pass through (1, -1) and (2, -1) to (1, 0) and (3, 0). The ball between
// them at (2, 0) stays.
TEST_F(BoosterBallTest, TheOldVShapeClearsBothUpperDiagonals) {
    Play({.rows = {"g g g g g", "g g g g", ". . 64"}});
    BallBase& source = *Grid().GetBallAtIndex({2, -2});
    source.OnExplode.Clear();
    source.Object().Add<OnExplodeVShapeBall>();
    source.ExplodeBall();
    // Lands beside the row without bursting anything, which is why an "r" ends the first expected
    // row.
    Land(red, {5, 0});
    EXPECT_THAT(Rows(), ElementsAre("g . g . g r", "g . . g"));
}

}  // namespace
}  // namespace glimmer::gameplay
