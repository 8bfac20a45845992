/*
 * Packs the level book's texts two ways: the map's levels into bundles for download, and the
 * reward sets' levels as loose files.
 */
#include "tools/levels/design/level_book.h"
#include "tools/levels/design/plan.h"
#include "tools/pack/packer.h"

namespace glimmer::packing {
namespace {

void ProduceLevels(Packer& packer) {
    using namespace levels;
    const LevelBook book(packer.Assets() / "levels");
    packer.AddLevels(MapLevels, [&](int level) { return book.Text(level); });
    // Sets count from 0 and their levels from 1.
    packer.ShipRewardSets(RewardSets, LevelsInRewardSet,
                          [&](int set, int level) { return book.Text(RewardLevel(set, level)); });
}

}  // namespace
}  // namespace glimmer::packing

int main(int argc, char** argv) {
    return glimmer::packing::Packer::Run(argc, argv, glimmer::packing::ProduceLevels);
}
