/*
 * Turns the map's text into patterns and back. Parse takes the lines from the bottom of the map up
 * and tells ParseLine at which level each must start, so a gap, an overlap or a pattern without
 * buttons throws. IDs are dealt out last, once the number of patterns is known.
 */
#include "screens/map/scroller/map_pattern_asset.h"

#include <charconv>
#include <stdexcept>

#include <fmt/format.h>

#include "ui/scenes/map_geometry.h"

namespace glimmer::ui {
namespace {

PatternInfo ParseLine(std::string_view line, int firstLevel) {
    const char* at = line.data();
    const char* const end = at + line.size();
    const auto next = [&] {
        int number = 0;
        const auto [stop, error] = std::from_chars(at, end, number);
        if (error != std::errc()) throw std::invalid_argument(fmt::format("a bad number at level {}", firstLevel));
        // Steps over the one character after the number. At the end of the line `at` stays on
        // `end`, where a further call finds no digits and throws, so an x without its y is
        // refused.
        at = stop == end ? end : stop + 1;
        return number;
    };

    // Braced initializers run from left to right, which keeps these calls in the order of the
    // text.
    PatternInfo pattern{.atlasedSprite = next(), .startIndex = next(), .groundColor = std::uint32_t(next())};
    while (at != end) pattern.Positons.push_back({next(), next()});
    const int count = static_cast<int>(pattern.Positons.size());
    if (pattern.startIndex != firstLevel || count == 0 || count > map_geometry::PatternLevels) {
        throw std::invalid_argument(fmt::format("no sound pattern starts at level {}", firstLevel));
    }
    pattern.endIndex = firstLevel + count - 1;
    return pattern;
}

}  // namespace

MapPatternAsset MapPatternAsset::Parse(std::string_view text) {
    MapPatternAsset map;
    for (int firstLevel = 1; !text.empty();) {
        const std::size_t length = std::min(text.find('\n'), text.size());
        firstLevel = map.PatternInfos.emplace_back(ParseLine(text.substr(0, length), firstLevel)).endIndex + 1;
        text.remove_prefix(std::min(length + 1, text.size()));
    }
    int id = static_cast<int>(map.PatternInfos.size());
    // IDs fall as levels climb: three patterns get 2, 1 and 0.
    for (PatternInfo& pattern : map.PatternInfos) pattern.ID = --id;
    return map;
}

std::string MapPatternAsset::ToText() const {
    std::string text;
    for (const PatternInfo& pattern : PatternInfos) {
        text += fmt::format("{} {} {}", pattern.atlasedSprite, pattern.startIndex, pattern.groundColor);
        for (const Vec2& place : pattern.Positons)
            text += fmt::format(" {} {}", RoundToInt(place.x), RoundToInt(place.y));
        text += '\n';
    }
    return text;
}

}  // namespace glimmer::ui
