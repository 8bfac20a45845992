/*
 * Runs a map whose level buttons are all present: it answers selections, moves the character and
 * refreshes stars and locks. A selection raises an event and, if no confirmation is wanted,
 * travels on to the level by walking or jumping, and both ways end in Arrive. The static functions
 * share one sorted list of buttons, filled on first use and emptied when the map is created or
 * destroyed.
 */
#include "screens/map/levels_map.h"

#include "features/reward_map/reward_map_manager.h"
#include "foundation/preferences/level_star_controller.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"
#include "platform/widgets/image.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::ui {
namespace {

using features::RewardMapManager;

// On the reward map its own progress stands in for the saved level, so the selection and lock
// rules below serve both maps.
int LastCompletedLevel() {
    return RewardMapManager::IsOnRewardMap() ? RewardMapManager::Instance()->RewardMapData().progress
                                             : StaticPlayerPref::LastOpenedLevel();
}

}  // namespace

void LevelsMap::OnCreate() {
    if (!ClaimSlot(Instance)) return;
    mapLevels.clear();
}

void LevelsMap::OnLevelSelected(int number) {
    // The level after the last completed one may be selected too: with 7 completed, 8 passes and 9
    // doesn't.
    if (LevelSelected.HasSubscribers() && number <= LastCompletedLevel() + 1) {
        StaticPlayerPref::SelectedLevel = number;
        LevelSelected.Raise(number);
    }
    // This runs even when the check above failed; GoToLevel does its own check for locked or
    // absent levels.
    if (!GetIsConfirmationEnabled()) GoToLevel(number);
}

void LevelsMap::SetOpenLevel(int levelNumber) {
    if (!RewardMapManager::IsOnRewardMap()) MapLevel::SetOpenLevel(levelNumber);
}

const std::vector<Ref<MapLevel>>& LevelsMap::GetMapLevels() {
    // A filled list isn't searched for again, so buttons made later are missed until it is
    // cleared.
    if (mapLevels.empty()) {
        for (MapLevel* level : Scenes::FindAll<MapLevel>()) mapLevels.emplace_back(level);
        std::ranges::sort(mapLevels, {}, [](const Ref<MapLevel>& level) { return level->Number; });
    }
    return mapLevels;
}

Ref<MapLevel> LevelsMap::GetLevel(int number) {
    for (const Ref<MapLevel>& level : GetMapLevels()) {
        if (level->Number == number) return level;
    }
    return {};
}

void LevelsMap::GoToLevel(int number) {
    const bool walks = Instance->translationType == TranslationType::Walk;
    const Ref<MapLevel> level = GetLevel(number);
    if (!level || level->IsLocked)
        return Log::Info("Can't {} to locked level number {}.", walks ? "go" : "jump", number);

    // Stops a walk still under way, so that it doesn't compete with the new move for the
    // character's position.
    Instance->walk.Kill();
    // Walking needs a known starting level. Without one the character is placed at the goal
    // directly, even in walk mode.
    if (walks && Instance->character && Instance->CharacterLevel) return Instance->WalkTo(*level);
    if (Instance->character) Instance->character->SetPosition(level->OffsetPosition());
    Instance->Arrive(*level);
}

void LevelsMap::WalkTo(MapLevel& level) {
    std::vector<Vec2> waypoints;
    float length = 0;
    // Steps one number at a time in either direction: from 3 to 6 it passes 4, 5 and 6, from 5 to
    // 3 it passes 4 and 3. Numbers without a button are skipped.
    for (int number = CharacterLevel->Number; number != level.Number;) {
        number += number < level.Number ? 1 : -1;
        const Ref<MapLevel> passed = GetLevel(number);
        if (!passed) continue;
        // The first stretch starts where the character stands now, which may be between levels
        // after an interrupted walk.
        length += glm::distance(waypoints.empty() ? character->Position() : waypoints.back(), passed->OffsetPosition());
        waypoints.push_back(passed->OffsetPosition());
    }
    // Already at the goal's number, so there is no path to build and arrival is immediate.
    if (waypoints.empty()) return Arrive(level);
    // The duration comes from the whole length, 12 units at speed 6 taking 2 seconds, and linear
    // easing keeps that speed even.
    walk = Tween::Sequence(this)
               .Append(Tween::Path(*character, waypoints, length / walkingSpeed).SetEase(Ease::Linear))
               .OnComplete([this, goal = Ref<MapLevel>(level)] { Arrive(*goal); });
}

void LevelsMap::Arrive(MapLevel& level) {
    // Set before the event is raised, so listeners already see the new level as the character's.
    CharacterLevel = level;
    LevelReached.Raise(level.Number);
    if (!level.SceneName.empty()) SceneController::Instance->LoadSceneAsync(level.SceneName);
}

void LevelsMap::ClearAllProgress() {
    for (const Ref<MapLevel>& level : GetMapLevels()) {
        if (Instance->clearLevelProgress) Instance->clearLevelProgress(level->Number);
    }
    Instance->UpdateMapLevels();
}

void LevelsMap::UpdateMapLevels() {
    const int last = LastCompletedLevel();
    for (const Ref<MapLevel>& level : GetMapLevels()) {
        const int stars = level->Number <= last ? LevelStarController::TryGetLevelStarValue(level->Number) : 0;
        // With 7 completed, levels 1 to 7 show their saved stars, 8 is open without stars, and 9
        // onwards are locked.
        level->UpdateState(stars, level->Number > last + 1);
    }
}

void LevelsMap::SetStarsType(StarsType type) {
    starsType = type;
    for (const Ref<MapLevel>& level : GetMapLevels()) level->UpdateStarsType(type);
}

void LevelsMap::SetStarsEnabled(bool shown) {
    StarsEnabled = shown;
    for (const Ref<MapLevel>& level : GetMapLevels()) level->starRenderer->SetEnabled(shown);
}

}  // namespace glimmer::ui
