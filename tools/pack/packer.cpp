/*
 * Runs a producer and writes what it hands over: zip bundles in the version folder, and reward
 * sets as loose files in the built folder. Every bundle goes through AddBundle, which also adds
 * its description to the catalog text. Run writes that text only once the producer has returned,
 * so one that throws gets no catalog part and exit code 1.
 */
#include "tools/pack/packer.h"

#include <fstream>

#include <fmt/format.h>

#include "content/download/content_keys.h"
#include "platform/services/content_catalog.h"
#include "platform/text/json_value.h"

namespace glimmer::packing {
namespace {

namespace fs = std::filesystem;
namespace keys = content::keys;

/// Not `Files::Write`: syncing a thousand files would slow the build, which can make them again anyway.
void Write(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    // Closing flushes what is still buffered, so the check after it also catches a write that
    // fails only then, as on a full disk.
    out.close();
    if (!out) throw std::runtime_error(fmt::format("cannot write {}", file.string()));
}

}  // namespace

int Packer::Run(int argc, char** argv, const std::function<void(Packer&)>& produce) {
    try {
        // Five arguments, and the program's own name before them.
        if (argc != 6) throw std::invalid_argument("give NAME ASSETS BUILT VERSION_FOLDER CATALOG_PART");
        Packer packer;
        packer.producer = argv[1];
        packer.assets = argv[2];
        packer.built = argv[3];
        packer.versionFolder = argv[4];
        produce(packer);
        Write(argv[5], packer.catalog);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", argv[0], error.what());
        return 1;
    }
}

void Packer::AddAsset(const std::string& key, std::string bytes) {
    const ZipEntry entry{key, std::move(bytes)};
    AddBundle(key, key, {&entry, 1});
}

void Packer::AddAtlas(const std::string& key, std::vector<ZipEntry> parts) {
    // The atlas's key goes before each part's name: part "3" of atlas "a" is stored as "a/3".
    for (ZipEntry& part : parts) part.name = key + "/" + part.name;
    AddBundle(key, key, parts);
}

void Packer::AddLevels(int count, const std::function<std::string(int)>& textOf) {
    // The first group has a size of its own. Were it 20 and the others 50, 100 levels would make
    // the groups 1 to 20, 21 to 70 and 71 to 100. A count of 0 makes none.
    for (int first = 1, end = keys::FirstBundleLevels; first <= count; first = end + 1, end += keys::BundleLevels) {
        const int last = std::min(end, count);
        std::vector<ZipEntry> levels;
        for (int level = first; level <= last; ++level) levels.push_back({keys::Level(level), textOf(level)});
        // The file is named by the group's full range, the keys by the levels really in it: in
        // that example the last file is 71_120, though its keys stop at 100. More levels within
        // the group thus don't rename the file.
        AddBundle(fmt::format("{}_{}", first, end), fmt::format("{}..{}", keys::Level(first), last), levels);
    }
}

void Packer::ShipRewardSets(int sets, int levelsInSet, const std::function<std::string(int, int)>& textOf) {
    Json folders = Json::Array();
    for (int index = 0; index < sets; ++index) {
        folders.Add(keys::RewardSet(index));
        for (int level = 1; level <= levelsInSet; ++level) {
            const std::string text = textOf(index, level);
            Write(built / keys::RewardSet(index) / std::to_string(level), text);
            // The first set is written a second time, under the plain folder's name.
            if (index == 0) Write(built / keys::PlainRewardSet / std::to_string(level), text);
        }
    }
    Write(built / keys::RewardSetList, Json::Object({{"rewardMapFolderPaths", folders}}).ToString());
}

// The producer's name begins the path, which keeps producers of different names apart in one
// version folder. The description is made from the same bytes that are written.
void Packer::AddBundle(const std::string& name, const std::string& keys, std::span<const ZipEntry> entries) {
    const std::string file = fmt::format("{}/{}.zip", producer, name);
    const std::string archive = WriteZip(entries);
    Write(versionFolder / file, archive);
    catalog += ContentBundle::Describe(file, keys, archive).ToString();
}

}  // namespace glimmer::packing
