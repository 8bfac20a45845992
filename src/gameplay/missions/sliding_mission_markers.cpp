#include "gameplay/missions/sliding_mission_markers.h"

#include "gameplay/level/in_game_manager.h"
#include "gameplay/missions/mission_manager.h"

namespace glimmer::gameplay {

void IIncrementSlidingMission::Increment(Vec2 position) {
    MissionManager& mission = *MissionManager::Instance;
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

void HandOverSlidingMission(BallBase& from, BallBase& to) {
    auto* marker = from.Object().Get<IIncrementSlidingMission>();
    if (!marker || !std::exchange(marker->shouldIncrement, false)) return;
    to.Object().Add<OnExplodeIncrementSlidingMission>(marker->SlidingLevelChickTemplate);
}

}  // namespace glimmer::gameplay
