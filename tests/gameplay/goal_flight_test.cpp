/*
 * Flies a piece by each goal flight recipe to the target icon in the top bar and checks when,
 * where and at what size the cheer arrives. A level is played first, because the icon and the
 * mission manager are taken from the running scene. The table pairs each recipe with its seconds
 * and final scale, and the loop flies them one after the other.
 */
#include "gameplay/missions/mission_manager.h"
#include "gameplay/missions/mission_target_flights.h"
#include "platform/animation/animator.h"
#include "platform/runtime/time.h"
#include "platform/widgets/image.h"
#include "tests/gameplay/level_test.h"
#include "ui/bars/bar_holders.h"

namespace glimmer::gameplay {
namespace {

using GoalFlightTest = LevelTest;

TEST_F(GoalFlightTest, EachKindReachesTheGoalInItsTimeAndAtItsSize) {
    Play({.rows = {"b r"}});
    const Art picture = "balls/freed_chick";
    // Read from the clip, so the expected time of the hatching flight follows any change to the
    // animation.
    const float hatching = Animator::Load("chick")->Find("out of egg")->length;
    const struct {
        Template recipe;
        float seconds, scale;
    } kinds[] = {{GoalFlight<FlyToMissionTargetCage>(picture), 1, 2},
                 {GoalFlight<FlyToMissionTargetChameleon>(picture), 2, 0.5f},
                 {GoalFlight<FlyToMissionTargetChicken>(picture), 2, 0.7f},
                 {GoalFlight<FlyToMissionTargetGiantBall>(picture), 1.5f, 0.45f},
                 {GoalFlight<FlyToMissionTargetNew>(picture), 2, 1},
                 {GoalFlight<FlyToMissionTargetNormalChick>(picture), 2, 1},
                 {GoalFlight<FlyToMissionTargetWindmill>(picture), 2, 0.45f},
                 {HatchingChickFlight(), hatching + 1.5f, 0.45f}};
    const Vec2 goal = ui::TopBarReferenceHolder::Instance->targetIcon->Object().Position();

    for (const auto& kind : kinds) {
        SCOPED_TRACE(&kind - kinds);
        const Ref<SceneObject> piece = SceneObject::Instantiate(kind.recipe, Vec2(2, 1));
        const double start = Time::Scaled();
        int cheers = 0;
        MissionManager::Instance->OnCheer.Subscribe(piece.Get(), [&] {
            // Place and size have to be checked in here, since the piece is gone once the run is
            // over.
            ++cheers;
            EXPECT_NEAR(Time::Scaled() - start, kind.seconds, 0.07);
            EXPECT_NEAR(glm::distance(piece->Position(), goal), 0, 1e-3);
            EXPECT_NEAR(piece->Scale().y, kind.scale, 1e-3);
        });
        // Must outlast the slowest flight in the table, or its cheer isn't counted.
        Do("run 4");
        EXPECT_EQ(cheers, 1);
        EXPECT_FALSE(piece);
    }
}

}  // namespace
}  // namespace glimmer::gameplay
