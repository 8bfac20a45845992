#pragma once

#include <string>

// What the game and the store's packer must agree on.
namespace glimmer::content::keys {

inline constexpr const char* CatalogName = "catalog_tidewhistle";
inline constexpr const char* FullMap = "FullMap";
inline constexpr const char* LevelPrefix = "Levels/";
inline constexpr int FirstBundleLevels = 15, BundleLevels = 20;
inline constexpr int SpritesPerAtlas = 32;

inline std::string Level(int level) {
    return LevelPrefix + std::to_string(level);
}

inline std::string MapAtlas(int index) {
    return "Map_Backgrounds_" + std::to_string(index);
}

/// The reward map's levels are shipped with the game, in a folder for each reward index and one for no index.
inline constexpr const char* PlainRewardSet = "RewardLevels";
inline constexpr const char* RewardSetList = "RewardMapFolderPaths";

inline std::string RewardSet(int index) {
    return "RewardLevels_" + std::to_string(index);
}

}  // namespace glimmer::content::keys
