/*
 * Tests the aim line and checks that shots fly where it points. AimTest reads the line in two
 * ways: as the segments shown on screen while a finger is pressed and moved, and as the list of
 * points calculated for an angle. AccuracyTest builds on the second: it calculates a path,
 * remembers the cell predicted along with it, fires at the same angle and compares the landing
 * cell. It runs at two frame rates, since the result must not depend on the length of a frame.
 */
#include "gameplay/level/in_game_manager.h"
#include "platform/graphics/line_renderer.h"
#include "tests/shooting/shooting_test.h"

namespace glimmer::shooting {
namespace {

using namespace gameplay;

constexpr float Radius = FieldLayout::BallColliderRadius;

class AimTest : public ShootingTest {
protected:
    // One child of the line object is active for each straight piece of the path, so three lines
    // mean two bounces.
    static int LinesShown() {
        return static_cast<int>(std::ranges::count_if(TheAim().lineObject->Children(), &SceneObject::IsActiveSelf));
    }
    static GlimmerdropAim::Path PathAt(float degrees, int budget = GlimmerdropAim::UnlimitedBudget) {
        return TheAim().CalculateAndReturnPathForAim(Rotated({0, 1}, -degrees), budget, static_cast<float>(budget));
    }
};

TEST_F(AimTest, ThePathShowsAtOnceAndEndsShortAfterItsLastBounce) {
    Play({.rows = Stripe()});
    Do("press 270 400");
    EXPECT_EQ(LinesShown(), 1);
    Do("move 530 660");
    EXPECT_EQ(LinesShown(), 3);
    // The piece after the last bounce is cut to a fixed length and does not reach its target.
    EXPECT_NEAR(TheAim().lineObject->Child(2).Require<LineRenderer>().Length(),
                TheAim().LastBounceMaxDistanceToDrawLine, 0.001);
    Do("release");
    EXPECT_EQ(LinesShown(), 0);
    EXPECT_EQ(Moves(), 19);
}

TEST_F(AimTest, ABlockedAimShowsAndThrowsNothing) {
    Play({.rows = Stripe()});
    // Too flat, downwards, on the launcher, and under the top bar.
    for (const char* finger : {"530 720", "450 800", "270 720", "270 50"}) {
        Do(fmt::format("press 270 400; move {}; run 0.1", finger));
        EXPECT_EQ(LinesShown(), 0) << finger;
        Do("release; run 0.1");
        EXPECT_EQ(Moves(), 20) << finger;
    }

    Do("press 270 400");
    InGameManager::Instance->SetCurrentGameState(GameStatus::Paused);
    Do("run 0.1");
    EXPECT_EQ(LinesShown(), 0);
    InGameManager::Instance->SetCurrentGameState(GameStatus::Playing);
    // The first release throws the ball aimed since the pause ended. The second press and release
    // come before that turn is over and must throw nothing, so 20 moves become 19.
    Do("run 0.1; release; press 270 400; release");
    EXPECT_EQ(Moves(), 19) << "a finger held through a pause aims anew, and no second ball flies before the turn";
}

TEST_F(AimTest, ThePathEndsAtTheCeilingOnlyWhereShotsStickToIt) {
    for (const ModeGame mode : {ModeGame::Vertical, ModeGame::Egg, ModeGame::Ghost}) {
        Play({.mode = mode, .rows = {mode == ModeGame::Ghost ? "b 8" : "b 7"}});
        // A path without a bounce has two points, its start and its end. At 5 degrees the shot
        // flies nearly straight up, so a further point comes from the ceiling.
        const bool bounces = PathAt(5).size() > 2;
        // Taken before the shot, because the launcher loads another ball afterwards.
        const Ref<BallBase> shot = Launcher().MainCatapultBall();
        Shoot(5);
        FinishTurn();
        EXPECT_EQ(bounces, mode == ModeGame::Ghost);
        // The ball may be gone by now, so the reference is tested before the grid is asked about
        // it.
        EXPECT_EQ(bounces, !shot || !Grid().Holds(*shot));
    }
}

// Projects the point onto the line and clamps the result to the segment. For the point (5, 4) and
// a segment from (0, 0) to (2, 0) the factor is 10 / 4 = 2.5, clamped to 1, so the distance is
// measured to (2, 0) and is 5, not 4. The two ends must differ, as their squared distance is the
// divisor.
float DistanceToSegment(Vec2 point, Vec2 from, Vec2 to) {
    const Vec2 way = to - from;
    return glm::distance(point, from + way * Clamp01(glm::dot(point - from, way) / glm::dot(way, way)));
}

class AccuracyTest : public AimTest, public testing::WithParamInterface<int> {
protected:
    /// Flies the shot, checks that it goes through nothing, and gives the cell it lands in.
    Cell Fly(float degrees) {
        // Positions are copied before the shot, because the balls it hits may leave the grid.
        std::vector<Vec2> obstacles;
        for (const BallBase* ball : Grid().GetGameBalls().Balls()) obstacles.push_back(ball->Position());
        const Ref<BallBase> shot = Launcher().MainCatapultBall();
        std::vector<Vec2> corners{shot->Position()};
        shot->OnCollision.Subscribe(this, [&](const auto&) { corners.push_back(shot->Position()); });
        EXPECT_TRUE(Shoot(degrees));
        EXPECT_TRUE(Drive().RunUntil([&] { return shot->Index != NoCell; }, 5));
        // The handler refers to local variables, so it must be gone before this method returns.
        shot->OnCollision.Unsubscribe(this);

        constexpr float Slack = 0.02f;
        for (std::size_t leg = 1; leg < corners.size(); ++leg) {
            EXPECT_LT(std::abs(corners[leg].x), FieldLayout::WallX - Radius + Slack);
            for (const Vec2& ball : obstacles) {
                // Two balls touch when their centres are two radii apart; anything clearly closer
                // means that the shot passed through one.
                EXPECT_GT(DistanceToSegment(ball, corners[leg - 1], corners[leg]), 2 * Radius - Slack);
            }
        }
        return shot->Index;
    }
};

TEST_P(AccuracyTest, AThousandShotsLandWhereTheAimSaid) {
    options.framesPerSecond = GetParam();
    // A fixed seed gives the same fields and angles on each run.
    RandomStream chance(7);
    int onTarget = 0;
    std::array<int, 4> byBounces{};
    for (int shot = 0; shot < 1000; ++shot) {
        if (shot % 20 == 0) Play({.rows = RandomRows(chance, chance.Range(3, 9), 5, 0.2f), .moves = 99});
        float degrees = 0;
        GlimmerdropAim::Path path;
        // Only the flattest shots bounce three times, so every tenth is one of those.
        const float steepest = shot % 10 == 0 ? 66.0f : 0.0f;
        // Draws again until the path has at most three bounces, the most the counters can hold: 2
        // points count as 0 bounces, 5 points as 3. The empty path is tested first because its
        // size less 2 would wrap round to a huge number.
        while (path.empty() || path.size() - 2 >= byBounces.size()) {
            degrees = chance.Range(steepest, 78.0f);
            if (chance.Range(0, 2) == 0) degrees = -degrees;
            path = PathAt(degrees);
        }
        ++byBounces.at(path.size() - 2);
        // Belongs to the path calculated last, so it has to be read before the shot changes the
        // aim.
        const Cell predicted = TheAim().gridIndexForHighlight;
        onTarget += Fly(degrees) == predicted ? 1 : 0;
        Do("until ready");
    }
    RecordProperty("onTarget", onTarget);
    // Up to five shots in a thousand may miss the predicted cell.
    EXPECT_GE(onTarget, 995);
    EXPECT_THAT(byBounces, testing::Each(testing::Gt(30)));
}

INSTANTIATE_TEST_SUITE_P(FramesASecond, AccuracyTest, testing::Values(30, 60), testing::PrintToStringParamName());

}  // namespace
}  // namespace glimmer::shooting
