/*
 * Turns a player's two quantiles into a segment by looking up the table of the checkpoint level. A
 * plain table for that level wins over one split by the player's current segment. A level with
 * neither gives 0, while a split table without the current segment gives nothing, so the caller
 * can tell the two apart.
 */
#include "content/segmentation/segmentation.h"

#include <algorithm>

namespace glimmer::content {
namespace {

// The first fit in listed order wins, so tighter ranges must come first. With (50, 50) for segment
// 1 and (100, 100) for segment 2, quantiles 40 and 60 fail the first and give 2.
int SegmentIn(const std::vector<Ranges>& ranges, int rmQuan, int winRQuan) {
    const auto fit = std::ranges::find_if(
        ranges, [&](const Ranges& range) { return range.AVG_RM_QUAN >= rmQuan && range.WinR_QUAN >= winRQuan; });
    return fit == ranges.end() ? 0 : fit->SegmentID;
}

std::vector<int> LevelsOf(const auto& calculations) {
    std::vector<int> levels;
    for (const auto& calculation : calculations) levels.push_back(calculation.CheckPointLevel);
    return levels;
}

}  // namespace

std::optional<int> Segmentation::GetSegmentIDByQuantileData(int rmQuan, int winRQuan, int openLevel,
                                                            int currentSegmentID) const {
    for (const auto& plain : QuantileCalculation) {
        if (plain.CheckPointLevel == openLevel) return SegmentIn(plain.Ranges, rmQuan, winRQuan);
    }
    for (const auto& bySegment : QuantileCalculationWithPreSegment) {
        if (bySegment.CheckPointLevel != openLevel) continue;
        for (const auto& [segment, ranges] : bySegment.RangesWithPreSegment) {
            if (segment == currentSegmentID) return SegmentIn(ranges, rmQuan, winRQuan);
        }
        return std::nullopt;
    }
    return 0;
}

std::vector<int> Segmentation::GetQuantilePointLevel() const {
    return LevelsOf(QuantileCalculation);
}

std::vector<int> Segmentation::GetQuantileWithPreSegmentPointLevel() const {
    std::vector<int> levels = LevelsOf(QuantileCalculationWithPreSegment);
    std::ranges::sort(levels);
    return levels;
}

}  // namespace glimmer::content
