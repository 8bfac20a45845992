/*
 * Tests the combo that grows with bursts in a row, the bees it brings, and the scoring of balls
 * that fall onto bees or into pots. Bees are created either by real bursts or directly through
 * CreateBug, and the tests then run the game for a while before looking at them. Falling balls are
 * spawned loose above the field, so the physics runs for real while the level's own balls stay in
 * place. Scores and pot catches are recorded through subscriptions made after the set-up.
 */
#include <set>

#include "gameplay/balls/comparison.h"
#include "gameplay/combo/bug.h"
#include "gameplay/combo/combo_manager.h"
#include "gameplay/combo/glimmerdrop_combo_system.h"
#include "gameplay/pots/pot.h"
#include "platform/physics/rigid_body.h"
#include "tests/gameplay/level_test.h"

namespace glimmer::gameplay {
namespace {

using enum BallColor;

class ComboTest : public LevelTest {
protected:
    static GlimmerdropComboSystem& Combo() { return *GlimmerdropComboSystem::Instance; }
    static std::vector<Bug*> Bees() { return Combo().spawnPoint->GetAllInChildren<Bug>(); }

    /// Falls straight down from there.
    static BallBase& DropFrom(Vec2 position) {
        BallBase& ball = BallManager::SpawnBallByColor(red);
        ball.Object().SetPosition(position);
        ball.DropBall();
        // Halting after DropBall cancels any motion the drop gave it, so only gravity moves the
        // ball.
        ball.Rigidbody->Halt();
        return ball;
    }

    void NoteScores() {
        ScoreManager::onScoreChanged.Subscribe(this, [this](const auto& data) { scores.push_back(data.ScoreChange); });
    }

    std::vector<int> scores;
};

TEST_F(ComboTest, BurstsInARowBringBeesAndDoubleTheScoreUntilAMiss) {
    // Shot n lands at column 2n - 2 of the second row, touching columns 2n - 2 and 2n - 1 above
    // it, which are a pair of its colour. The single ball in column 10 is left for the miss.
    Play({.rows = {"b b r r g g y y v v b"}});
    const BallColor colors[] = {blue, red, green, yellow, violet};
    for (int shot = 1; shot <= 5; ++shot) {
        SCOPED_TRACE(shot);
        Land(colors[shot - 1], {2 * shot - 2, -1});
        Do("run 0.1");
        EXPECT_EQ(Combo().ComboCounter, shot);
        EXPECT_EQ(std::ssize(Bees()), shot);
        EXPECT_EQ(ScoreManager::Instance->scoreMultiplier, shot >= 4 ? 2 : 1);
        EXPECT_EQ(Combo().fireEffect->IsActive(), shot >= 4);
    }
    EXPECT_EQ(Logged("comboTextObjectCloneText = "), 2);
    EXPECT_EQ(Logged("ComboTextObjectClone created"), 1);
    std::multiset<int> looks;
    for (const Bug* bee : Bees()) looks.insert(bee->Look());
    EXPECT_EQ(looks, (std::multiset{0, 0, 0, 1, 2}));

    // Touches the blue ball in column 10 and matches nothing. The miss resets the count and the
    // multiplier at once, but takes only two of the five bees.
    Land(red, {9, -1});
    EXPECT_EQ(Combo().ComboCounter, 0);
    EXPECT_EQ(Bees().size(), 3u);
    EXPECT_EQ(ScoreManager::Instance->scoreMultiplier, 1);
    EXPECT_FALSE(Combo().fireEffect->IsActive());
}

TEST_F(ComboTest, FullPlacesUpgradeABeeAndResetsSkipThoseThatHaveGone) {
    Play({.rows = {"b r"}});
    // Asks for nine, but only as many as there are places arrive.
    Combo().CreateBug({}, 9);
    Do("run 0.1");
    ASSERT_EQ(std::ssize(Bees()), Combo().maximumBeeAmount);
    // With no place free the request adds no bee. It changes the look of one already there
    // instead.
    Combo().CreateBug({}, 1);
    EXPECT_EQ(std::ranges::count(Bees(), 1, &Bug::Look), 1);

    // The list of seated bees still names the last that left.
    ComboManager::Instance->ResetCombo(false);
    Do("run 2");
    ComboManager::Instance->ResetCombo(true);
    EXPECT_TRUE(Bees().empty());
    // Resetting with no bees left must also be harmless.
    ComboManager::Instance->ResetCombo(false);
}

TEST_F(ComboTest, EachBumpOfOneBallOnABeeIsWorthMore) {
    Play({.rows = {"b r"}});
    Combo().CreateBug({}, 1);
    Do("run 3");
    NoteScores();
    const Vec2 above = Bees().at(0)->Object().Position() + Vec2(0, 2);
    const Ref<BallBase> first = DropFrom(above);
    for (int frame = 0; frame < 300 && scores.size() < 2; ++frame) Drive().Step();
    // Destroyed so that it cannot score again while the second ball falls. The new ball starts
    // back at 25, which shows that the rising value belongs to the ball and not to the bee.
    first->Object().Destroy();
    DropFrom(above);
    for (int frame = 0; frame < 300 && scores.size() < 3; ++frame) Drive().Step();
    EXPECT_EQ(scores, (std::vector{25, 50, 25}));
}

TEST_F(ComboTest, EveryFallingBallEndsInAPotOnceWhateverIsInItsWay) {
    Play({.rows = {"b r"}});
    Combo().CreateBug({}, Combo().maximumBeeAmount);
    Do("run 3");
    int caught = 0;
    Pot::OnBallDroppedInPot.Subscribe(this, [&](BallBase&, BallColor) { ++caught; });

    std::vector<Ref<BallBase>> balls;
    // Covers the width in steps of 0.07, about 140 balls, so some must strike the bees and the
    // edges between pots.
    for (float x = -4.87f; x < 4.9f; x += 0.07f) balls.emplace_back(DropFrom({x, 4}));
    Do("run 8");
    EXPECT_EQ(caught, std::ssize(balls));
    // A Ref reads as null once its ball is destroyed, so this proves that none is left stuck
    // somewhere.
    EXPECT_EQ(std::ranges::count(balls, nullptr, &Ref<BallBase>::Get), std::ssize(balls));
}

TEST_F(ComboTest, APotScoresOnceNamesEachColourAndLeavesOtherBallsCellsAlone) {
    Play({.rows = {"b r"}});
    NoteScores();
    std::vector<BallColor> colors;
    Pot::OnBallDroppedInPot.Subscribe(this, [&](BallBase&, BallColor color) { colors.push_back(color); });

    BallBase& ball = DropFrom({0, -6});
    ball.Object().Add<OnCompareYingYangBall>(blue, yellow);
    // Claims a cell that really belongs to the level's blue ball. Catching the falling ball must
    // not empty that cell.
    ball.Index = {0, 0};
    Do("run 1");
    EXPECT_EQ(colors, (std::vector{blue, yellow}));
    EXPECT_EQ(scores, std::vector{50});
    EXPECT_EQ(At({0, 0}), blue);
}

}  // namespace
}  // namespace glimmer::gameplay
