#pragma once

#include <map>
#include <string>

#include "platform/text/ordered_map.h"

namespace glimmer::content {

/// The points that the segmentation service has given for first wins, stored as "6,62-7,70".
class RMPointController {
public:
    static std::string StoredLevelAndRM_Point();
    static void ControlAndSaveRMPointPref(int level, int value);
    /// Points by level. Of two for one level, the later counts.
    static std::map<int, int> ParseAndWriteLevelWinAndRMPointPref();
    /// The average since the previous checkpoint; 0 while there are too few points to judge by.
    static float GetAverageRM_Point();
};

/// The reports that wait for a connection, stored as "12.3,4-13.1,0-".
class RemainingMovesCasher {
public:
    /// Moves left, by level code.
    using Reports = OrderedMap<std::string, int>;

    static void SaveRemainingMovesForAlevel(const std::string& levelID, int remainingMoves);
    static Reports GetRemaingMovesForAllLevels();
    static void SaveRemainingMoves(const Reports& remainings);
    static void Remove(const std::string& levelID);
};

}  // namespace glimmer::content
