#pragma once

#include <algorithm>
#include <array>

namespace glimmer::gameplay {

struct SpecialLevels {
    /// Winning one of these asks for a rating, and shows no interstitial.
    static constexpr std::array RateUsLevels{10,   26,   110,  297,  414,  550,  690,  904,  1004, 1204,
                                             1404, 1504, 1804, 2004, 2104, 2204, 2404, 2604, 2804, 3004};

    static bool IsRateUsLevel(int level) { return std::ranges::find(RateUsLevels, level) != RateUsLevels.end(); }
};

}  // namespace glimmer::gameplay
