#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/storage/zip.h"

namespace glimmer::packing {

/// Takes what one producer makes at build time (docs/content.md). Everything throws on failure, which fails the build.
class Packer {
public:
    /// The `main` of a producer's program.
    static int Run(int argc, char** argv, const std::function<void(Packer&)>& produce);

    /// The committed assets/ folder.
    const std::filesystem::path& Assets() const { return assets; }

    /// A bundle of one asset.
    void AddAsset(const std::string& key, std::string bytes);
    /// A bundle of named parts, each loaded by `ContentClient::LoadAsync(key, name)`.
    void AddAtlas(const std::string& key, std::vector<ZipEntry> parts);
    /// Levels 1 to `count`, in the groups by which the game downloads them.
    void AddLevels(int count, const std::function<std::string(int level)>& textOf);
    /// The sets of the reward indexes 0 to `sets` - 1, and their list. They are shipped with the game, not served.
    void ShipRewardSets(int sets, int levelsInSet, const std::function<std::string(int index, int level)>& textOf);

private:
    Packer() = default;
    void AddBundle(const std::string& name, const std::string& keys, std::span<const ZipEntry> entries);

    std::string producer;
    std::filesystem::path assets, built, versionFolder;
    std::string catalog;
};

}  // namespace glimmer::packing
