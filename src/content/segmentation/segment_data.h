#pragma once

#include <vector>

#include "platform/text/json.h"

namespace glimmer::content {

/// The switches that differ between segments of players.
struct GamePlayData {
    /// Continues a day that a video pays for.
    int PlayOnRewardedCount = 1;
    int EndOfLevelXPointsRewarded = 2;
    int GamePlayFirstWindowButton = 0;
    /// Coins for the shop's video.
    int InAppReward = 1;
    /// Videos a day on the map's button.
    int MapRewarded5Daily = 0;
    bool LuckyWheel2X = true;
    bool Chest2X = true;
    bool PlayOnLotteryIsActive = true;
    bool IsInGameRewardedBombActive = true;
    int InGameRewardedBombCooldown = 35;
    bool DailyEvent2X = true;
    GLIMMER_JSON_FIELDS(PlayOnRewardedCount, EndOfLevelXPointsRewarded, GamePlayFirstWindowButton, InAppReward,
                        MapRewarded5Daily, LuckyWheel2X, Chest2X, PlayOnLotteryIsActive, IsInGameRewardedBombActive,
                        InGameRewardedBombCooldown, DailyEvent2X)
};

struct SegmentData {
    content::GamePlayData GamePlayData;
    GLIMMER_JSON_FIELDS(GamePlayData)
};

struct DataBySegmentID {
    int SegmentID = 0;
    content::SegmentData SegmentData;
    GLIMMER_JSON_FIELDS(SegmentID, SegmentData)
};

struct SegmentDataByLevel {
    /// Applies from this completed level on.
    int MinimumLevel = 0;
    std::vector<content::DataBySegmentID> DataBySegmentID;
    GLIMMER_JSON_FIELDS(MinimumLevel, DataBySegmentID)
};

struct PurchaserData {
    int SegmentID = 99;
    content::SegmentData SegmentData;
    GLIMMER_JSON_FIELDS(SegmentID, SegmentData)
};

/// The versioned record "SegmentationData".
struct SegmentDataSetByLevelAndID {
    std::vector<content::SegmentDataByLevel> SegmentDataByLevel;
    content::PurchaserData PurchaserData;
    int VersionNumber = 0;
    GLIMMER_JSON_FIELDS(SegmentDataByLevel, PurchaserData, VersionNumber)
};

}  // namespace glimmer::content
