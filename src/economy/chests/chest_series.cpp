/*
 * Computes the chest levels from six built-in ones, which stored text can overwrite, followed by
 * steps that widen as levels rise.
 */
#include "economy/chests/chest_series.h"

#include <algorithm>
#include <array>

#include "platform/runtime/log.h"
#include "platform/text/json.h"

namespace glimmer::economy::ChestSeries {
namespace {

constexpr std::array BuiltIn{8, 15, 22, 30, 37, 60};

int StepAfter(int level) {
    return level <= 500 ? 30 : level <= 1000 ? 40 : 50;
}

}  // namespace

void ReplaceFirst(std::vector<int>& series, std::string_view firstLevels) {
    if (firstLevels.empty()) return;
    const auto levels = TryFromJson<std::vector<int>>(firstLevels);
    if (!levels || levels->size() > BuiltIn.size() ||
        std::ranges::any_of(*levels, [](int level) { return level < 1; })) {
        return Log::Error("ChestFirstFiveLevels is not a list of up to {} levels: {}", BuiltIn.size(), firstLevels);
    }
    // A shorter list replaces only the front: [10, 20] turns 8, 15, 22 into 10, 20, 22. The series
    // must be at least as long as the list, which the six built-in entries ensure.
    std::ranges::copy(*levels, series.begin());
}

std::vector<int> Generate(std::string_view firstLevels, int totalLevel) {
    std::vector<int> series(BuiltIn.begin(), BuiltIn.end());
    ReplaceFirst(series, firstLevels);
    // With totalLevel 100, 60 <= 100 - 30 adds 90; then 90 <= 70 fails and the series ends there.
    while (series.back() <= totalLevel - StepAfter(series.back()))
        series.push_back(series.back() + StepAfter(series.back()));
    return series;
}

int Window(int chestLevel) {
    return chestLevel < 60 ? 5 : chestLevel < 500 ? 10 : chestLevel < 1000 ? 20 : 25;
}

}  // namespace glimmer::economy::ChestSeries
