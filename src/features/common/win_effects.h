#pragma once

#include "gameplay/ending/level_ending.h"

// What a win earns in the timed features, for the game scene to list among the effects of a win.
namespace glimmer::features {

/// A first win of a new level raises the crown.
void CreditCrown(const gameplay::LevelResult& result);
/// Offers the win's moves, first try and stars to the daily event, then keeps the attempt.
void CreditDailyEvent(const gameplay::LevelResult& result);
void CreditBattlePass(const gameplay::LevelResult& result);
/// A win on the reward map moves that map on and keeps its stars.
void RecordRewardMapWin(const gameplay::LevelResult& result);

}  // namespace glimmer::features
