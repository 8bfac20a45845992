#pragma once

#include <filesystem>
#include <string>

#include "content/download/content_keys.h"
#include "foundation/util/level_range.h"
#include "foundation/util/remote_content_util.h"
#include "foundation/util/result.h"

namespace glimmer::content {

/// Where level texts come from: the content store, or on the reward map the sets shipped with the game.
class LevelDataPersistence {
public:
    static constexpr int DefaultBundleSize = keys::BundleLevels, DefaultBundleOffset = keys::FirstBundleLevels;

    struct Level {
        int Number = 0;
        std::string Data;

        /// Fails when the asset's name is no number.
        static Result<Level> Parse(std::string_view name, std::string text);
    };

    /// The whole level file. These wait for the store if the level is not on the device.
    static Result<std::string> LoadDataPreferPersistentPath(int level, int rewardLevelNumber);
    static Result<std::string> LoadDataPreferPersistentPath(int level);
    static AssetAvailability GetLevelAvailability(int level);

    static bool ShouldPreferRewardedLevel();
    /// 0 away from the reward map.
    static int CurrentRewardIndex();
    static std::string GetAddressFor(int level) { return keys::Level(level); }
    static LevelRange GetBundleRangeFor(int level) { return {level, DefaultBundleSize, DefaultBundleOffset}; }

    /// The folders in which earlier versions kept levels. They are only ever emptied.
    static std::filesystem::path RemoteLevelsPersistentPath();
    static std::filesystem::path RemoteLevelsTempPath();
    static std::filesystem::path GetPersistentPathFor(int level);
    static std::filesystem::path GetTempPathFor(int level);
    static bool ClearPersistentPath() { return ClearPath(RemoteLevelsPersistentPath()); }
    static bool ClearTempPath() { return ClearPath(RemoteLevelsTempPath()); }
    /// Deletes the files directly inside the folder, or makes it.
    static bool ClearPath(const std::filesystem::path& levelPath);

    static void ClearCachedCatalog();
    static void ClearAssetBundleCache();
    /// Drops the levels already won, and whatever the catalogue no longer names.
    static void ClearRemoteContentCache();
};

}  // namespace glimmer::content
