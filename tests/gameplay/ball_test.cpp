/*
 * Checks single balls outside a level: which attached handlers react to an explosion, when
 * permission is granted, how a kind reduces to a plain colour, and what the template table check
 * reports. The ball tests start from a ball without handlers and add just those under test, so a
 * result can be traced to one handler. The last test builds templates with one deliberate flaw
 * each.
 */
#include <gmock/gmock.h>

#include "gameplay/balls/ball_templates.h"
#include "gameplay/balls/comparison.h"
#include "gameplay/balls/default_handlers.h"
#include "gameplay/balls/standard_explosion.h"
#include "platform/text/strings.h"
#include "tests/support/runtime_test.h"

namespace glimmer::gameplay {
namespace {

using enum BallColor;
using testing::ElementsAre;
using testing::HasSubstr;

struct CountExplosions : BallOnExplodeBase {
    void Explode(const BallExplosionData&) override { ++count; }
    int count = 0;
};

class BallTest : public RuntimeTest {
protected:
    // Adds no handlers, so the ball has neither permission to explode nor a colour comparison
    // until a test attaches them.
    static BallBase& Bare(BallColor color) {
        BallBase& ball = SceneObject::Create("Ball").Add<BallBase>();
        ball.Color = color;
        return ball;
    }
};

// Four explosions are tried: without permission, with the counter disabled, with it enabled, and
// after it has retired. Only the third may count, so the total ends at 1.
TEST_F(BallTest, OnlyAnEnabledHandlerReactsAndOnlyWithPermission) {
    BallBase& ball = Bare(red);
    auto& explosions = ball.Object().Add<CountExplosions>();
    ball.ExplodeBall();
    EXPECT_EQ(explosions.count, 0);

    ball.Object().Add<OnExplodePermissionDefault>();
    explosions.SetEnabled(false);
    ball.ExplodeBall();
    explosions.SetEnabled(true);
    ball.ExplodeBall();
    explosions.Retire();
    ball.ExplodeBall();
    EXPECT_EQ(explosions.count, 1);
}

TEST_F(BallTest, Permissions) {
    struct Case {
        bool canExplode, isExploding, isDestroyed, forced, byListedKind;
        bool standard, selected, excluded;
    };
    // The rows pin down precedence. In the fourth, a listed trigger gets past canExplode being
    // false, but only for the selected-balls handler. In the sixth, force overrides an explosion
    // under way and even the exclusion list. In the last, a destroyed ball refuses although it is
    // forced.
    const Case cases[] = {
        {1, 0, 0, 0, 0, 1, 1, 1}, {1, 0, 0, 0, 1, 1, 1, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 1, 0},
        {1, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 1, 1, 1, 1, 1}, {1, 0, 1, 1, 1, 0, 0, 0},
    };
    BallBase& ball = Bare(ice);
    auto& standard = ball.Object().Add<OnExplodePermissionDefault>();
    auto& selected = ball.Object().Add<OnExplodePermissionBySelectedBalls>(std::vector{fireball});
    auto& excluded = ball.Object().Add<OnExplodePermissionExcludeSelectedBalls>(std::vector{fireball});
    for (const Case& c : cases) {
        // The pointer difference is the index of the case, shown when an expectation fails.
        SCOPED_TRACE(&c - cases);
        std::tie(ball.canExplode, ball.isExploding, ball.isDestroyed) =
            std::tie(c.canExplode, c.isExploding, c.isDestroyed);
        const BallExplosionData data{.forceAnyway = c.forced,
                                     .TriggeredFromBall = Bare(c.byListedKind ? fireball : Bomb)};
        EXPECT_EQ(standard.CheckPermission(data), c.standard);
        EXPECT_EQ(selected.CheckPermission(data), c.selected);
        EXPECT_EQ(excluded.CheckPermission(data), c.excluded);
    }
}

TEST_F(BallTest, EveryFamilyMemberCountsAsTheColourInItsName) {
    int members = 0;
    for (const BallColor kind : EnumValues<BallColor>()) {
        if (PlainColorOf(kind) == undefined) continue;
        ++members;
        EXPECT_THAT(ToLower(EnumName(kind)), testing::EndsWith(EnumName(PlainColorOf(kind))));
    }
    // Without this count, a kind that wrongly reduced to undefined would just be skipped above and
    // go unnoticed.
    EXPECT_EQ(members, 25);

    BallBase& stranger = Bare(keyred);
    stranger.Object().Add<OnCompareGiantBall>();
    EXPECT_EQ(stranger.GetReducedColor(), undefined);
}

TEST_F(BallTest, ABallRemembersItsColourButMatchesNothingWithoutAHandler) {
    BallBase& ball = Bare(red);
    EXPECT_EQ(ball.GetReducedColor(), undefined);
    auto& compare = ball.Object().Add<OnCompareNormalBall>();
    EXPECT_EQ(ball.GetReducedColor(), red);
    // After the handler retires the reduced colour stays red, yet matching fails, so the two
    // answers must not be derived from each other.
    compare.Retire();
    EXPECT_EQ(ball.GetReducedColor(), red);
    EXPECT_FALSE(ball.AreBallColorsMatch(red));
}

TEST_F(BallTest, TheTableCheckFindsFlawedKinds) {
    for (const BallTemplate& row : BallTable()) EXPECT_THAT(FindFlaws(row), ElementsAre()) << EnumName(row.color);

    // The matcher below wants exactly one flaw per row, so the rest of each row has to be valid.
    // The picture row has no explode handler, and so none is missing a permission.
    const std::pair<BallTemplate, const char*> flawed[] = {
        {{ice, "ice", 0, With<OnExplodeNormalBall, OnDropDefault>}, "permission"},
        {{ice, "ice", 0, With<OnExplodePermissionDefault, OnExplodeNormalBall>}, "drop handler"},
        {{animal, "animal", 0, With<OnExplodePermissionDefault, OnExplodeNormalBall, OnDropDefault>}, "is a goal"},
        {{ice, "no_such_picture", 0, With<OnDropDefault>}, "picture"},
    };
    for (const auto& [row, flaw] : flawed) EXPECT_THAT(FindFlaws(row), ElementsAre(HasSubstr(flaw)));
}

}  // namespace
}  // namespace glimmer::gameplay
