/*
 * Takes a snapshot of the level as it ends and passes it to the list of effects for a given
 * moment. Run also keeps the snapshot, so later steps can get the same one from Last instead of
 * reading state that has since changed.
 */
#include "gameplay/ending/level_ending.h"

#include <fmt/format.h>

#include "gameplay/ending/level_end.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/level_initializer.h"

namespace glimmer::gameplay {

std::string LevelResult::Code() const {
    return fmt::format("{}.{}", level, revision);
}

LevelResult LevelEnding::Result() {
    // Without a data manager the moves, best stars and first input fall back to 0 and false. The
    // stars and leftover moves keep their defaults, for the win step to fill in.
    const Ref<GameplayDataManager> play = GameplayDataManager::Instance;
    return {.level = PlayedLevel(),
            .revision = LevelInitializer::Instance ? LevelInitializer::Instance->RevisionNumber : 0,
            .onRewardMap = IsOnRewardMap(),
            .newLevel = IsNewLevel(),
            .firstInput = play && play->FirstInput,
            .remainingMoves = play ? play->RemainingMoves() : 0,
            .lastBestStars = play ? play->lastBestStar : 0};
}

LevelResult LevelEnding::Last() {
    return Instance && Instance->ended ? Instance->last : Result();
}

void LevelEnding::Run(std::vector<LevelEffect> LevelEnding::* moment, const LevelResult& result) {
    if (!Instance) return;
    // Stored before the effects run, so one that calls Last gets the very result it was handed.
    Instance->last = result;
    Instance->ended = true;
    // A copy, should an effect change the list.
    for (const std::vector<LevelEffect> effects = (*Instance).*moment; const LevelEffect& effect : effects) {
        effect(result);
    }
}

}  // namespace glimmer::gameplay
