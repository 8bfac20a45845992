#pragma once

#include "gameplay/ending/level_ending.h"

// What the end of a level leaves behind in the player's own progress: the effects that the level's folder owns, for
// the game scene to list among the others.
namespace glimmer::gameplay {

/// A win ends a new level's run of attempts.
void SettleAttempt(const LevelResult& result);
/// Gives back the life that the first throw took.
void GiveBackLife(const LevelResult& result);
/// To the analytics, which must hear of a new level before it counts as completed.
void ReportWin(const LevelResult& result);
/// Tells the attribution service of a milestone, and the map that the open level moves on.
void CreditNewMapLevel(const LevelResult& result);
/// Completes the level on the main map, and keeps its best stars.
void RecordProgress(const LevelResult& result);
void RecordWinInTestLog(const LevelResult& result);

/// Unless the first throw has paid for the attempt.
void SpendLife(const LevelResult& result);
/// A loss of the first level not yet won spoils the first try.
void RecordFail(const LevelResult& result);
void ReportFail(const LevelResult& result);
void RecordFailInTestLog(const LevelResult& result);

/// Whether the attribution service is told of this level's first win.
bool IsMilestoneLevel(int level);

}  // namespace glimmer::gameplay
