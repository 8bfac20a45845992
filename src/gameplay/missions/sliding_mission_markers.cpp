/*
 * Counts each marked ball towards the goal at most once. The two markers differ only in what sets
 * them off, an explosion or the object's destruction, and both end in `Increment`.
 * `shouldIncrement` is the guard they share with `HandOverSlidingMission`.
 */
#include "gameplay/missions/sliding_mission_markers.h"

#include "gameplay/grid/field_layers.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/missions/mission_manager.h"
#include "platform/graphics/sprite_renderer.h"

namespace glimmer::gameplay {
namespace {

constexpr Vec2 BadgeCorner{0.24f, 0.24f};
constexpr float BadgeScale = 0.9f;

}  // namespace

void IIncrementSlidingMission::Increment(Vec2 position) {
    MissionManager& mission = *MissionManager::Instance;
    // The flag is cleared before the goal is checked, so a marker is used up even when the mission
    // is already finished.
    if (!std::exchange(shouldIncrement, false) || mission.CheckIfMissionIsFinished()) return;
    mission.IncreaseCurrentMissionAmount();
    if (SlidingLevelChickTemplate) SceneObject::Instantiate(SlidingLevelChickTemplate, position);
}

void OnDisableIncrementSlidingMission::OnDestroy() {
    // Leaving the level destroys every ball too.
    const Ref<InGameManager> game = InGameManager::Instance;
    if (!game || game->IsDoomed()) return;
    if (game->IsCurrentGameStateThis(GameStatus::Paused) || game->IsCurrentGameStateThis(GameStatus::Lose)) return;
    Increment(Object().Position());
}

void MarkAsSlidingGoal(BallBase& ball, const Template& flight, bool countsWhenDestroyed) {
    if (countsWhenDestroyed) {
        ball.Object().Add<OnDisableIncrementSlidingMission>(flight);
    } else {
        ball.Object().Add<OnExplodeIncrementSlidingMission>(flight);
    }
    // Hangs under the ball's sprite object, so it moves along with it.
    SceneObject& badge = ball.BallSR->Object().AddChild("Goal", BadgeCorner);
    badge.SetLocalScale(BadgeScale);
    badge.Add<SpriteRenderer>("field/goal_marker", SortingLayer::Default, DrawOrder::Ceiling + 1);
}

void HandOverSlidingMission(BallBase& from, BallBase& to) {
    auto* marker = from.Object().Get<IIncrementSlidingMission>();
    // Disarming comes first, so that `from` counts nothing when it goes later. A marker already
    // used up hands nothing over.
    if (!marker || !std::exchange(marker->shouldIncrement, false)) return;
    // The new marker is the exploding kind, whichever kind `from` had.
    MarkAsSlidingGoal(to, marker->SlidingLevelChickTemplate, false);
}

}  // namespace glimmer::gameplay
