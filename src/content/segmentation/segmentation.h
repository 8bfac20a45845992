#pragma once

#include <optional>
#include <vector>

#include "platform/text/json.h"

namespace glimmer::content {

/// The segment of players whose two quantiles are at most these.
struct Ranges {
    int AVG_RM_QUAN = 0, WinR_QUAN = 0, SegmentID = 0;
    GLIMMER_JSON_FIELDS(AVG_RM_QUAN, WinR_QUAN, SegmentID)
};

struct RangesWithPreSegment {
    int PreSegmentID = 0;
    std::vector<content::Ranges> Ranges;
    GLIMMER_JSON_FIELDS(PreSegmentID, Ranges)
};

struct QuantileCalculation {
    std::vector<content::Ranges> Ranges;
    int CheckPointLevel = 0;
    GLIMMER_JSON_FIELDS(Ranges, CheckPointLevel)
};

struct QuantileCalculationWithPreSegment {
    std::vector<content::RangesWithPreSegment> RangesWithPreSegment;
    int CheckPointLevel = 0;
    GLIMMER_JSON_FIELDS(RangesWithPreSegment, CheckPointLevel)
};

/// From this level on, every player is put into this segment.
struct SegmentIDSetByLevelCheckpoint {
    int LevelID = 0, SegmentID = 0;
    GLIMMER_JSON_FIELDS(LevelID, SegmentID)
};

struct SegmentIDByPoint {
    int Point = 0, SegmentID = 0;
    GLIMMER_JSON_FIELDS(Point, SegmentID)
};

struct PurchaserDataController {
    bool purchaserCanApplicable = true;
    GLIMMER_JSON_FIELDS(purchaserCanApplicable)
};

/// The rules that sort players into segments: the versioned record "SegmentationKey".
struct Segmentation {
    std::vector<int> CheckPointLevels;
    std::vector<content::QuantileCalculation> QuantileCalculation;
    std::vector<content::QuantileCalculationWithPreSegment> QuantileCalculationWithPreSegment;
    std::vector<content::SegmentIDSetByLevelCheckpoint> SegmentIDSetByLevelCheckpoint;
    content::PurchaserDataController PurchaserDataController;
    int VersionNumber = 0;
    GLIMMER_JSON_FIELDS(CheckPointLevels, QuantileCalculation, QuantileCalculationWithPreSegment,
                        SegmentIDSetByLevelCheckpoint, PurchaserDataController, VersionNumber)

    /// 0 when no range fits, and nothing when the checkpoint has no ranges for the current segment.
    std::optional<int> GetSegmentIDByQuantileData(int rmQuan, int winRQuan, int openLevel, int currentSegmentID) const;
    std::vector<int> GetQuantilePointLevel() const;
    /// In rising order.
    std::vector<int> GetQuantileWithPreSegmentPointLevel() const;
};

}  // namespace glimmer::content
