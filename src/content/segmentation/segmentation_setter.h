#pragma once

#include <set>
#include <string>

#include "platform/runtime/ref.h"
#include "platform/runtime/task.h"

namespace glimmer::content {

/// Follows the player's results: counts starts and wins, reports each first win to the segmentation service, and asks
/// it at checkpoint levels how the player compares with others.
class SegmentationSetter : public Tracked {
public:
    /// From the controller's start, the results that the game hands in are followed.
    void SubscribeToGamePlayEvents();
    bool Following() const { return following; }

    /// Counted since the segment last changed.
    static int TotalLevelStart();
    static int TotalLevelWin();
    static void IncreaseTotalLevelStart();
    static void IncreaseTotalLevelWin();
    static void ClearTotalLevelStartPref();
    static void ClearTotalLevelWinPref();
    static float GetWinRate();

    /// A level's first throw.
    static void RecordLevelStart();
    /// A win. The first of a level on the main map is reported, and sets the moves of the level after `level`.
    static void RecordWin(bool firstOnMainMap, int level, const std::string& levelCode, int remainingMoves);
    /// For the first win of the open level. A level code is the level and its revision: "12.3".
    static void SendDataAndSaveResponseData(const std::string& levelCode, int remainingMoves);
    static Task<> SendValuesToDataBase1(std::string levelCode, int remainingMoves, int openLevel);
    static Task<> ControlCheckPointLevel(std::string levelCode, int openLevel);

private:
    bool following = false;
    /// Reports on their way, which a further win must not send again.
    static inline std::set<std::string> unanswered;
};

}  // namespace glimmer::content
