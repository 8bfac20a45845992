/*
 * Draws a background for each pattern of the map, packs the pictures into atlases, and writes a
 * list of every pattern's sprite, first level, ground colour and stops. One loop feeds both, so
 * the sprite number in the list is also the picture's name in its atlas.
 */
#include "content/download/content_keys.h"
#include "screens/map/scroller/map_pattern_asset.h"
#include "tools/map/background.h"
#include "tools/pack/packer.h"
#include "ui/scenes/map_geometry.h"

namespace glimmer::mapmaking {
namespace {

namespace keys = content::keys;
using namespace ui::map_geometry;

constexpr int AtlasCount = 13;

void ProduceMap(packing::Packer& packer) {
    PropBox props(packer.Assets() / "map" / "props");
    ui::MapPatternAsset map;
    // `position` runs on from atlas to atlas and counts from 0, while atlases and sprites count
    // from 1. With 10 sprites to an atlas, the second would take positions 10 to 19 as sprites 11
    // to 20.
    for (int atlas = 1, position = 0; atlas <= AtlasCount; ++atlas) {
        std::vector<ZipEntry> pictures;
        for (; position < atlas * keys::SpritesPerAtlas; ++position) {
            const Road road = Road::OfPattern(position);
            ui::PatternInfo pattern{.atlasedSprite = position + 1,
                                    .startIndex = FirstLevelOfPattern(position),
                                    .groundColor = LandscapeAt(position).groundHigh};
            // The list's y axis points the opposite way to the road's.
            for (const Vec2& stop : road.stops) pattern.Positons.emplace_back(stop.x, -stop.y);
            map.PatternInfos.push_back(pattern);
            pictures.push_back({std::to_string(pattern.atlasedSprite), ComposeBackground(position, road, props)});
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
