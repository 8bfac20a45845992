/*
 * Plays out what each special kind does when a shot lands, with kinds written as numbers in the
 * rows. Most tests go through tables: a fresh level is played for each entry, one ball is landed,
 * and the field left at the end of the turn is compared, often with the score or the goal. The
 * rest follow one field over several turns or listen to the events that pops send out. Landing
 * spends no move and leaves out the launcher, so the results come from the kinds alone.
 */
#include <gmock/gmock.h>

#include "gameplay/combo/glimmerdrop_combo_system.h"
#include "gameplay/effects/object_pooling.h"
#include "gameplay/kinds/explosion_reports.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/score/score_manager.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/sprite_renderer.h"
#include "tests/gameplay/level_test.h"

namespace glimmer::gameplay {
namespace {

using enum BallColor;
using testing::ElementsAre;
using Field = std::vector<std::string>;

/// One shot comes to rest in a small field.
struct Scene {
    const char* what;
    Field before;
    BallColor shot;
    Cell cell;
    Field after;
    /// Not looked at where balls fall, for the pots pay later.
    std::optional<int> score;
};

class KindsTest : public LevelTest {
protected:
    // Each scene starts a new level, so scores don't add up between scenes. The expected field
    // must be written without trailing dots, as `Rows` gives it.
    void Expect(const std::vector<Scene>& scenes) {
        for (const Scene& scene : scenes) {
            SCOPED_TRACE(scene.what);
            Play({.rows = scene.before});
            Land(scene.shot, scene.cell);
            EXPECT_EQ(Rows(), scene.after);
            if (scene.score) EXPECT_EQ(ScoreManager::Instance->totalScore, *scene.score);
        }
    }

    static int Combo() { return GlimmerdropComboSystem::Instance->ComboCounter; }
};

const std::string Greens = "g g g g g g g g g g";

// The scores can be added up by hand: a bomb pays 50, a plain ball or the shot 10. In the first
// scene seven greens and the shot make 80, with the bomb 130. In the chain three bombs make 150,
// four greens and the shot 50. The chain's last bomb, in column 4, reaches columns 5 and 6, which
// is why the green in column 7 stays.
TEST_F(KindsTest, BombsClearTheirRings) {
    Expect({
        {"two rings",
         {Greens, "g g g g g g g g", ". . . . 58"},
         red,
         {4, -3},
         {"g g g . . . g g g g", "g g . . . . g g"},
         130},
        {"three rings",
         {Greens, "g g g g 59 g g g g"},
         red,
         {4, -2},
         {"g g . . . . . . g g", "g . . . . . . . g"},
         180},
        {"a chain is waited for", {"58 g 58 g 58 g g g"}, red, {0, -1}, {". . . . . . . g"}, 200},
        {"layers don't stop it", {"16 12 58 15 14 g"}, red, {2, -1}, {". . . . . g"}, 150},
        {"resin goes, a mushroom stays", {"78 48 58"}, red, {2, -1}, {". 48"}, 110},
        {"a stone is knocked loose", {"g . . 64 58"}, red, {4, -1}, {"g"}},
    });
    // A level file can't hold the smallest bomb; a gift brings it.
    Play({.rows = {"g g g g g"}});
    // One ring only: both direct neighbours go and the outer greens stay.
    Grid().ChangeBallWithGivenType(Bomb, *Grid().GetBallAtIndex({2, 0}), true);
    Land(red, {2, -1});
    EXPECT_THAT(Rows(), ElementsAre("g . . . g"));
}

// Gaps don't stop a line: the left ball clears column 3 and, past the empty cell, columns 0 and 1.
// It pays 50 itself, and three greens and the shot add 40. The slanted lines follow the shift of
// the rows, so 38 at {2, -2} takes {1, -1} and {1, 0}. Ivy climbs in a zigzag and stays in its
// column: {2, -1}, then {2, 0}.
TEST_F(KindsTest, LineBallsClearTheirLineAndTakeTheShotAlong) {
    const Field block{"g g g g g", "g g g g", "g g g g g"};
    Expect({
        {"left", {"g g . g 36 g"}, red, {4, -1}, {". . . . . g"}, 90},
        {"right", {"g 37 g . 16"}, red, {0, -1}, {"g"}, 80},
        {"up left", {block[0], block[1], ". . 38"}, red, {2, -3}, {"g . g g g", "g . g g"}},
        {"up right", {block[0], block[1], ". . 39"}, red, {2, -3}, {"g g g . g", "g g . g"}},
        {"down left", {". g g 40", "g g g", ". g g"}, red, {4, 0}, {". g g", "g g", ". g"}},
        {"down right", {". 41 g g", ". g g", ". . g g"}, red, {0, 0}, {". . g g", ". . g", ". . . g"}},
        {"light", {Greens, "g . g 13 g . . . . g"}, red, {3, -2}, {Greens}, 100},
        {"ivy", {block[0], block[1], ". . 42"}, red, {2, -3}, {"g g . g g", "g g . g"}, 80},
        {"ivy in the top row", {"g 42"}, red, {1, -1}, {"g"}, 60},
    });
}

// In both black hole scenes the shot touches a red ball and the hole. What differs is which of
// them `StartLanding` picks as the ball that was hit, so a change to that choice changes these
// results. The cloud scenes pay 10 for the cloud's opening on top of 30 for three popped balls.
// The ghost isn't touched at all; it climbs from {2, -3} to {1, 0} because a turn was played.
TEST_F(KindsTest, BlockersTakeTheirHits) {
    Expect({
        {"wood cracks", {"16 g"}, red, {0, -1}, {"17 g", "r"}, 10},
        {"cracked wood breaks", {"17 g"}, red, {0, -1}, {". g", "r"}, 20},
        {"ice shatters", {"15 g"}, red, {0, -1}, {". g", "r"}, 20},
        {"resin ignores a match", {"78 r r"}, red, {0, -1}, {"78"}, 30},
        {"a black hole swallows what lands on it", {"r r 14"}, red, {1, -1}, {"r r 14"}, 0},
        {"but not what lands beside it", {"14 r r"}, red, {0, -1}, {"14"}, 30},
        {"a touched cloud takes a colour in time for the match", {"12 r . . r"}, red, {0, -1}, {". . . . r"}, 40},
        {"a pop uncovers a cloud", {"12 r r"}, red, {2, -1}, {"r"}, 40},
        {"a ghost rises as far as it can",
         {"g . . g", "g . . g", "g . . g", "g g 66"},
         red,
         {4, 0},
         {"g 66 . g r", "g . . g", "g . . g", "g g"},
         0},
        {"a ghost with no way up stays", {"g g", "66"}, red, {2, 0}, {"g g r", "66"}, 0},
    });
}

// A shell matches by its outer colour and is replaced by its core, so only the red neighbour and
// the shot pay, 10 each. The mirror pays 10 more than a plain ball: four balls popped give 50.
// With violet as the only plain colour in the field, both random balls must draw it.
TEST_F(KindsTest, ColouredKindsJoinMatches) {
    Expect({
        {"a mirror matches anything", {"b 81 b g"}, blue, {2, -1}, {". . . g"}, 50},
        {"one half of a yin-yang", {"68 b g"}, blue, {0, -1}, {". . g"}, 40},
        {"the other half", {"68 y g"}, yellow, {0, -1}, {". . g"}, 40},
        {"a shell leaves its core", {"97 r"}, red, {0, -1}, {"g"}, 20},
        {"a core is no match yet", {"97 g"}, green, {0, -1}, {"97 g", "g"}, 0},
        {"a changing chameleon", {"106 r g"}, red, {0, -1}, {". . g"}, 40},
        {"random balls draw from the field", {"6 6 v 48"}, violet, {0, -1}, {". . . 48"}, 40},
    });
}

TEST_F(KindsTest, ARandomBallIsCountedUnderTheColourItDrew) {
    Play({.rows = {"6 6 v"}});
    EXPECT_THAT(BallManager::AvailableColorsList(), ElementsAre(violet));
    // The two random balls and the violet one.
    EXPECT_EQ(BallManager::BallColors().Count(violet), 3);
}

// The ball ends the first turn closed and the second open. The second shot makes only a pair with
// the red in column 1 while the ball is closed, so it stays lying there. The third shot finds the
// ball open and takes it along.
TEST_F(KindsTest, AnEatBallMatchesOnEveryOtherTurn) {
    Play({.rows = {"46 r . . . g"}});
    const Ref<SpriteRenderer> picture = Grid().GetBallAtIndex({0, 0})->BallSR;
    Land(blue, {5, -1});
    EXPECT_EQ(picture->sprite.Name(), "balls/eat_ball_red_closed");
    Land(red, {1, -1});
    EXPECT_EQ(At({0, 0}), eatBallRed);
    EXPECT_EQ(picture->sprite.Name(), "balls/eat_ball_red_open");
    Land(red, {0, -1});
    EXPECT_EQ(At({0, 0}), NoBall);
}

TEST_F(KindsTest, NumberedBallsChangeTheMoves) {
    // Pairs of a kind and the moves left out of 20. Since landing is free, the difference is
    // wholly the kind's doing: 62 adds one, 53 takes three.
    for (const auto& [kind, moves] : {std::pair(62, 21), {52, 22}, {60, 23}, {55, 19}, {54, 18}, {53, 17}}) {
        Play({.rows = {fmt::format("g {}", kind)}, .moves = 20});
        Land(red, {0, -1});
        EXPECT_THAT(Rows(), ElementsAre("g"));
        EXPECT_EQ(GameplayDataManager::Instance->RemainingMoves(), moves);
        // Kinds that give moves also raise the combo; those that take moves leave it at zero.
        EXPECT_EQ(Combo(), moves > 20 ? 1 : 0);
    }
}

// In the first case the three reds pop, and nothing holds 8 and 9 any longer, while 10 still hangs
// from its green: two of three. In the second, 34 joins the match itself and 35 loses its hold.
TEST_F(KindsTest, GoalPiecesCountWhenMatchedOrCutOff) {
    using enum ModeGame;
    const std::tuple<ModeGame, Field, const char*, Field> cases[] = {
        {Animals, {"r r . . g", "8 . . . 10", "9"}, "2/3", {". . . . g", ". . . . 10"}},
        {Key, {"34 r . . 31", "35"}, "2/3", {". . . . 31"}},
        {SpiderWeb, {"29 r . . 26", "30"}, "2/3", {". . . . 26"}},
        {GiantBall, {"g 20 r . 19"}, "1/2", {". . . . 19"}},
        {GiantBall, {"r r . . 19", "22"}, "1/2", {". . . . 19"}},
    };
    for (const auto& [mode, before, goal, after] : cases) {
        SCOPED_TRACE(before[0]);
        Play({.mode = mode, .rows = before});
        Land(red, {1, -1});
        EXPECT_EQ(Goal(), goal);
        EXPECT_EQ(Rows(), after);
    }
}

TEST_F(KindsTest, ACentrePieceComesFreeWithItsLastNeighbourAndOnlyACageByABlast) {
    using enum ModeGame;
    for (const auto& [mode, piece] : {std::pair(Rounded, 7), {Cage, 18}, {Chameleon, 25}}) {
        SCOPED_TRACE(piece);
        const auto play = [&](const char* neighbours) {
            // Six empty rows put the piece at {5, -6}.
            Field rows(6, ".");
            // The piece gets a green on its left unless the neighbours are reds, so that popping
            // the reds leaves it quite alone.
            rows.push_back(fmt::format(". . . . {} {} {}", *neighbours == 'r' ? "." : "g", piece, neighbours));
            Play({.mode = mode, .rows = rows});
            Land(red, {7, -7});
        };
        play("r r");
        EXPECT_EQ(Goal(), "1/1");
        // The bomb at {7, -6} reaches the green at {6, -6} and the piece, but not the green at {4,
        // -6}. The piece keeps a neighbour, and only the cage is opened by the blast itself.
        play("g 58");
        EXPECT_EQ(Goal(), mode == Cage ? "1/1" : "0/1");
    }
    Play({.mode = Egg, .rows = {"r r", "7"}});
    EXPECT_EQ(Grid().GetBallAtIndex({0, -1})->BallSR->sprite.Name(), "balls/centerball_mushroom");
    Land(red, {1, -1});
    EXPECT_EQ(Goal(), "1/1");
}

TEST_F(KindsTest, ATopRowBallCountsOnceHoweverOftenItChanges) {
    Play({.mode = ModeGame::Vertical, .rows = {"12 98 . . 16 r . . 13"}});
    // Gives the cloud its red before the shot, so that cloud, shell and shot match.
    Grid().GetBallAtIndex({0, 0})->GetTouched(nullptr, *Grid().GetBallAtIndex({5, 0}));
    Land(red, {0, -1});
    EXPECT_THAT(Rows(), ElementsAre(". v . . 16 r . . 13"));
    // The cloud is gone and counts. The shell only turned into its violet core, so its cell is
    // still held.
    EXPECT_EQ(Goal(), "1/6");
    Land(blue, {3, -1});
    EXPECT_EQ(Goal(), "1/6") << "cracked wood is still there";
    // The light ball clears the whole row: violet, wood, red and itself bring the goal from 1 to
    // 5.
    Land(blue, {8, -1});
    EXPECT_EQ(Goal(), "5/6");
}

TEST_F(KindsTest, PopsAreReportedInTheirColours) {
    std::vector<BallColor> paid, counted;
    OnExplodeSideBoosterTrigger::OnExplodeBallCompleted.Subscribe(
        this, [&](BallBase&, BallColor color) { paid.push_back(color); });
    OnExplodeNormalBallCheckDailyEvent::OnNormalBallExplode.Subscribe(
        this, [&](BallColor color, Vec2) { counted.push_back(color); });
    Play({.rows = {"68 74 g"}});
    // Red is refused, so it must be absent from what is paid.
    OnExplodeSideBoosterTrigger::CanSideBoosterIncrease.Subscribe(this, [](BallColor color) { return color != red; });
    Land(blue, {0, -1});
    // More entries than popped balls, since one with two colours is reported under each: 68 gives
    // blue and yellow. The plain count below takes only the shot.
    EXPECT_THAT(paid, ElementsAre(blue, blue, yellow, blue));
    EXPECT_THAT(counted, ElementsAre(blue));

    const Color sparks = ObjectPooling::Instance->CheckList(ParticleType::ballExplParticle)[0]
                             .poolCheckObject->Require<ParticleSystem>()
                             .color;
    EXPECT_GT(sparks.b, 2 * sparks.r);
}

}  // namespace
}  // namespace glimmer::gameplay
