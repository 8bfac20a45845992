#pragma once

#include <algorithm>

// What the game and the map's painter must agree on. Lengths are canvas units.
namespace glimmer::ui::map_geometry {

/// A cell is as wide as a 9:16 screen. Its picture is wider, to fill a tablet.
inline constexpr float CellWidth = 1080, PictureWidth = 1440;
inline constexpr float PrototypeHeight = 1600, CellStretch = 1.91f;
inline constexpr float CellHeight = PrototypeHeight * CellStretch;
/// A picture runs on this far under the cell below it.
inline constexpr float PictureOverlap = 8;
/// The rim of a picture, left and right, that the road keeps out of.
inline constexpr float PictureRim = 290;

/// The first patterns are shorter, so that a new player soon sees a new landscape.
inline constexpr int ShortPatterns = 5, ShortPatternLevels = 20, PatternLevels = 25;
inline constexpr int LandscapeCount = 8;

/// Patterns count from 0, at the bottom.
constexpr int FirstLevelOfPattern(int position) {
    return 1 + position * PatternLevels - std::min(position, ShortPatterns) * (PatternLevels - ShortPatternLevels);
}

constexpr int PatternOfLevel(int level) {
    constexpr int FirstLong = FirstLevelOfPattern(ShortPatterns);
    return level < FirstLong ? std::max(level - 1, 0) / ShortPatternLevels
                             : ShortPatterns + (level - FirstLong) / PatternLevels;
}

/// Meadow, blossom, lake, autumn, desert, snow, caves and clouds follow each other.
constexpr int LandscapeOfPattern(int position) {
    return position % LandscapeCount;
}

}  // namespace glimmer::ui::map_geometry
