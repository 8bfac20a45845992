/*
 * Draws a road picture for each map position, packs the pictures into atlases and adds one asset
 * that describes all the patterns. Each pass of the inner loop makes a pattern entry and its
 * picture from the same Road, so the two belong together.
 */
#include <fmt/format.h>

#include "content/download/content_keys.h"
#include "tools/map/road.h"
#include "tools/store/packer.h"
#include "ui/map/scroller/map_geometry.h"
#include "ui/map/scroller/map_pattern_asset.h"

namespace glimmer::mapmaking {
namespace {

namespace keys = content::keys;
using namespace ui::map_geometry;

constexpr int AtlasCount = 13;

void ProduceMap(packing::Packer& packer) {
    ui::MapPatternAsset map;
    // The position runs on from one atlas to the next and is not reset.
    for (int atlas = 1, position = 0; atlas <= AtlasCount; ++atlas) {
        std::vector<ZipEntry> pictures;
        for (; position < atlas * keys::SpritesPerAtlas; ++position) {
            const Road road = Road::OfPattern(position);
            // The ground colour repeats the fill of the picture below, so change both together.
            // The sprite number is also the picture's name, counted from 1.
            ui::PatternInfo pattern{
                .atlasedSprite = position + 1, .startIndex = FirstLevelOfPattern(position), .groundColor = 0x5cc46a};
            // The picture's y grows downwards; the stops take the opposite sign.
            for (const Vec2& stop : road.stops) pattern.Positons.emplace_back(stop.x, -stop.y);
            map.PatternInfos.push_back(pattern);
            std::string line;
            for (const Vec2& point : road.points) line += fmt::format("{:.1f},{:.1f} ", point.x, point.y);
            pictures.push_back(
                {std::to_string(position + 1),
                 fmt::format(
                     R"(<svg viewBox="-720 0 1440 3064"><rect x="-720" width="1440" height="3064" fill="#5cc46a"/><polyline points="{}" fill="none" stroke="#ffe2a8" stroke-width="110" stroke-linecap="round"/></svg>)",
                     line)});
        }
        packer.AddAtlas(keys::MapAtlas(atlas), std::move(pictures));
    }
    packer.AddAsset(keys::FullMap, map.ToText());
}

}  // namespace
}  // namespace glimmer::mapmaking

int main(int argc, char** argv) {
    return glimmer::packing::Packer::Run(argc, argv, glimmer::mapmaking::ProduceMap);
}
