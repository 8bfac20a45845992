/*
 * Turns the result of a won level into credit for the crown, the daily event, the battle pass and
 * the reward map. Each function tests for itself whether the result qualifies, so none relies on
 * another having run. The daily event and the battle pass are credited with the same reward
 * multiplier.
 */
#include "features/common/win_effects.h"

#include <fmt/format.h>

#include "content/levels/level_system_finder.h"
#include "features/battle_pass/battle_pass_manager.h"
#include "features/crown/crown_manager.h"
#include "features/daily_event/new_daily_event_manager.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/preferences/static_game_variables.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/storage/preferences.h"

namespace glimmer::features {
namespace {

constexpr int AllStars = 3;

using DailyGoals = NewDailyEventTypesPlaceHolder;

/// It counts only if it is the running event's goal.
void OfferToDailyEvent(NewEventType goal) {
    NewDailyEventManager::Offer(goal, content::LevelSystemFinder::RewardMultiplier);
}

}  // namespace

void CreditCrown(const gameplay::LevelResult& result) {
    if (const auto crown = CrownManager::Instance; crown && result.newLevel) crown->ControlAndIncreaseCrownNumber();
}

void CreditDailyEvent(const gameplay::LevelResult& result) {
    if (result.newLevel) {
        // Each leftover move is an offer of its own: 4 moves with a multiplier of 2 make four
        // offers of 2.
        for (int move = 0; move < result.leftoverMoves; ++move) OfferToDailyEvent(DailyGoals::remainingMoves);
    }
    if (result.newLevel && !result.onRewardMap) {
        const std::string firstWinKey = fmt::format("Level_{}_FirstTry", result.level);
        // The stored key limits this goal to one offer for each level.
        if (!Preferences::HasKey(firstWinKey)) {
            Preferences::SetInt(firstWinKey, 1);
            OfferToDailyEvent(DailyGoals::firstTry);
        }
    }
    // A replay counts too, if it brings the best from below 3 stars to 3.
    const bool firstFullStars = result.stars == AllStars && result.lastBestStars != AllStars;
    if (firstFullStars && !result.onRewardMap) OfferToDailyEvent(DailyGoals::threeStars);
    NewDailyEventManager::KeepAttempt();
}

void CreditBattlePass(const gameplay::LevelResult& result) {
    if (!result.newLevel || result.onRewardMap || !BattlePassManager::Instance) return;
    if (result.level >= StaticGameVariables::BattlePassOpeningLevel()) {
        BattlePassManager::Instance->IncreaseProgress(content::LevelSystemFinder::RewardMultiplier);
    }
}

void RecordRewardMapWin(const gameplay::LevelResult& result) {
    if (!result.onRewardMap) return;
    RewardMapManager& map = *RewardMapManager::Instance();
    // With progress at 4, a win of level 5 moves the map on, and a replay of level 3 does not.
    if (map.RewardMapData().progress < StaticPlayerPref::SelectedLevel) map.IncreaseProgress(1);

    const std::string starsKey = RewardMapManager::StarsKey(result.level);
    // A worse replay leaves the better stars stored.
    if (Preferences::GetInt(starsKey) < result.stars) Preferences::SetInt(starsKey, result.stars);
}

}  // namespace glimmer::features
