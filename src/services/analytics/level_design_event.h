#pragma once

#include <optional>
#include <string>

#include "platform/services/analytics.h"

namespace glimmer::services {

struct TargetEventObject {
    std::string TargetObject;
    int ObjectNumber = 0;
    /// Despite its name, the amount reached.
    int RemainingObject = 0;
};

/// How a level went, read from the running level at the moment this is made.
class LevelDesignAnalyticEventParameters {
public:
    static LevelDesignAnalyticEventParameters FromGameWin(int remainingMoves);
    static LevelDesignAnalyticEventParameters FromRewardGameWin(int remainingMoves, int level, int levelNumber);
    static LevelDesignAnalyticEventParameters FromGameFail();
    static LevelDesignAnalyticEventParameters FromRewardGameFail(int level, int levelNumber);

    AnalyticsParameters ToParameterArray() const;
    /// For the console. After a failure it also logs the goal.
    std::string ToString() const;

private:
    static constexpr int None = -1;

    LevelDesignAnalyticEventParameters();
    LevelDesignAnalyticEventParameters& OnRewardMap(int rewardLevel, int rewardIndex);

    int level, lastOpenedLevel, levelPlayTime = None, levelName = 0;
    int remainingMoves = None, totalMoves = 0, calculatedMoves = 0;
    int starScores[3] = {None, None, None};
    int revisionNumber = 0, moveRevisionNumber = 0, moveSegment = 0, segmentID = 0;
    int firstTryWin, lastOpenedLevelFailCount = None;
    std::string crownStatus, previousCrownStatus, levelSuccess;
    std::optional<TargetEventObject> target;
};

}  // namespace glimmer::services
