#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/math.h"

namespace glimmer::ui {

/// One stretch of the map: a background and the places of its level buttons.
struct PatternInfo {
    /// 0 is the topmost pattern.
    int ID = 0;
    /// The number of its background, from 1.
    int atlasedSprite = 0;
    /// Its first and last level.
    int startIndex = 0, endIndex = 0;
    /// As 0xRRGGBB; shown until the background is there.
    std::uint32_t groundColor = 0;
    /// One for each level, in canvas units from the middle of the cell's top edge.
    std::vector<Vec2> Positons;
};

/// The whole map. As text it has a line for each pattern: background, first level, ground colour, then x and y of each
/// button.
struct MapPatternAsset {
    /// From the bottom up.
    std::vector<PatternInfo> PatternInfos;

    /// Throws `std::invalid_argument` for a text that is no gapless map.
    static MapPatternAsset Parse(std::string_view text);
    std::string ToText() const;
};

}  // namespace glimmer::ui
