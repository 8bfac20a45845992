#pragma once

// What a win leaves behind in the player's progress. `TickGameWinActions` calls these in this order.
namespace glimmer::gameplay {

/// Ends a new level's run of attempts, and gives back the life that the first throw took.
void SettleAttempt();
/// To the analytics, which must hear of a new level before it counts as completed.
void ReportWin(int remainingMoves);
/// What the win earns in the timed features.
void CreditFeatures(int leftoverMoves, int stars);
/// Completes the level, and keeps its best stars.
void RecordProgress(int remainingMoves, int stars);

/// Whether the attribution service is told of this level's first win.
bool IsMilestoneLevel(int level);

}  // namespace glimmer::gameplay
