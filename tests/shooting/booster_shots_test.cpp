/*
 * Fires the special balls and checks their price in moves, the field they leave behind and the
 * path shown for them. A booster is handed to the launcher through Give and is then swapped, aimed
 * or just asked for its path. The tests compare the grid before and after a turn, or the aim's
 * highlight with the balls that are really gone afterwards.
 */
#include "shooting/aim/aim_highlight_manager.h"
#include "tests/shooting/shooting_test.h"

namespace glimmer::shooting {
namespace {

using namespace gameplay;

class BoosterShotTest : public ShootingTest {
protected:
    static void Give(BallColor kind) { Launcher().GiveBallToCatapultByGivenBallColorType(kind, true); }
    static GlimmerdropAim::Path PathAt(float degrees) {
        return TheAim().CalculateAndReturnPathForAim(Rotated({0, 1}, -degrees));
    }
};

TEST_F(BoosterShotTest, EachEndsItsTurnInEveryKindOfFieldAndOnlySomeCostAMove) {
    // Gives the moves each kind takes from the 20 at the start: a fire ball leaves 20, dynamite
    // leaves 19.
    const std::pair<BallColor, int> costs[] = {
        {BallColor::colorBall, 0}, {BallColor::fireball, 0}, {BallColor::dynamite, 1}, {BallColor::SideBoosterRed, 1}};
    const TestLevel levels[] = {{.mode = ModeGame::Animals, .rows = {"8 g r v y b g r v y b", "r v y b g r v y b g"}},
                                {.mode = ModeGame::Ghost, .rows = {"8 g r v y b g r v y b", "r v y b g r v y b g"}},
                                {.mode = ModeGame::Rounded,
                                 .rows = {".", ".", ".", ". . . . y", ". . . . . r", ". . . . b", ". . . . . 7",
                                          ". . . . . g", ". . . . . . r", ". . . . . y", ". . . . . v"}}};
    for (const TestLevel& level : levels) {
        for (const auto& [kind, cost] : costs) {
            SCOPED_TRACE(fmt::format("{} in {}", kind, level.mode));
            Play(level);
            const std::vector<std::string> before = Rows();
            Give(kind);
            // The given ball does not arrive in the firing place, so it is swapped there and
            // checked before the shot.
            Swap();
            ASSERT_EQ(Launcher().MainCatapultBall()->Color, kind);
            ASSERT_TRUE(Shoot(0));
            EXPECT_EQ(Moves(), 20 - cost);
            FinishTurn();
            EXPECT_NE(Rows(), before);
            // Once the turn is over, the launcher must hold an ordinary ball again and allow
            // swapping, or the booster's state would leak into the next turn.
            EXPECT_TRUE(PlainBalls.Contains(Launcher().MainCatapultBall()->Color));
            EXPECT_TRUE(Launcher().isBallSwapAllowed);
        }
    }
}

TEST_F(BoosterShotTest, TheHighlightShowsTheBallsThatWillGo) {
    Play({.rows = std::vector<std::string>(6, "b g r v y b g r v y")});
    const auto& markers = AimHighlightManager::Instance->Markers();
    Do("press 270 400");
    EXPECT_TRUE(markers.empty());
    // Takes the aim back without a throw, so the field still has its 6 * 10 = 60 balls for the
    // count at the end.
    Do("move 270 900; release");

    Give(BallColor::SideBoosterRed);
    driver::Aim(Drive(), 10);
    std::vector<Cell> marked;
    for (const BallBase* ball : Grid().GetGameBalls().Balls()) {
        // A marker is matched to a ball by its place, with a small tolerance.
        const auto isOnBall = [&](const auto& marker) {
            return glm::distance(marker->Position(), ball->Position()) < 0.1f;
        };
        if (std::ranges::any_of(markers, isOnBall)) marked.push_back(ball->Index);
    }
    // Without this the loop over the marked cells could pass by having nothing to check.
    ASSERT_GT(marked.size(), 3u);
    Do("release");
    EXPECT_TRUE(markers.empty());
    FinishTurn();
    for (const Cell cell : marked) EXPECT_EQ(At(cell), NoBall);
    // Exactly the marked balls are gone, and the booster itself does not stay in the grid.
    EXPECT_EQ(Grid().GetGameBalls().Count(), 60 - std::ssize(marked));
}

TEST_F(BoosterShotTest, MushroomsTurnThePathOfAllButTheColourBallAndWallsEndTheFireBalls) {
    Play({.rows = {"b g r v y b g r v y b", ". . . . . r", ". . . . . 48"}});
    // More than two points mean a turn on the way. Nearly straight up, at 2 degrees, the turn
    // comes from the mushroom and not from a wall.
    EXPECT_GT(PathAt(2).size(), 2u);
    Give(BallColor::colorBall);
    EXPECT_EQ(PathAt(2).size(), 2u);
    // At 60 degrees the path meets a side wall, where the colour ball still bounces but the fire
    // ball ends.
    EXPECT_GT(PathAt(60).size(), 2u);
    Give(BallColor::fireball);
    EXPECT_EQ(PathAt(60).size(), 2u);
}

}  // namespace
}  // namespace glimmer::shooting
