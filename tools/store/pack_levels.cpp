/*
 * Gives the packer the texts of 10,000 levels and 97 reward sets, all taken from three hand-made
 * files in turn.
 */
#include "platform/storage/files.h"
#include "tools/store/packer.h"

namespace glimmer::packing {
namespace {

constexpr int LevelCount = 10'000, RewardSets = 97, LevelsInRewardSet = 10;
constexpr int HandMadeLevels = 3;

void ProduceLevels(Packer& packer) {
    // Until there is a generator, the hand-made levels take turns.
    const auto textOf = [&](int level) {
        // Levels count from 1: level 3 reads 3.txt, and level 4 starts again with 1.txt.
        return Files::Read(packer.Assets() / "levels" / (std::to_string((level - 1) % HandMadeLevels + 1) + ".txt"));
    };
    packer.AddLevels(LevelCount, textOf);
    packer.ShipRewardSets(RewardSets, LevelsInRewardSet, [&](int, int level) { return textOf(level); });
}

}  // namespace
}  // namespace glimmer::packing

int main(int argc, char** argv) {
    return glimmer::packing::Packer::Run(argc, argv, glimmer::packing::ProduceLevels);
}
