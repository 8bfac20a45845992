/*
 * Finds the text of a level: in the shipped resources while the player is on the reward map, in
 * the content store otherwise. A reward set that is missing altogether is replaced by a random one
 * from the shipped list, which also moves the player's reward index. The other methods report
 * whether a level is available, build the folder paths for levels, and empty those folders and the
 * store's caches.
 */
#include "content/levels/level_data_persistence.h"

#include "content/download/custom_url_evaluator.h"
#include "content/levels/reward_map_level_paths.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/services/content_client.h"
#include "platform/storage/paths.h"
#include "platform/text/strings.h"
#include "ui/scenes/played_map.h"

namespace glimmer::content {
namespace {

namespace fs = std::filesystem;
using Text = Result<std::string>;

Text LoadShipped(const std::string& set, int level) {
    const std::optional<std::string> text = Resources::TryLoadText(fmt::format("{}/{}", set, level));
    return text ? Text::Success(*text) : Text::Failure();
}

/// Moves the player to a set that is there.
std::optional<std::string> DrawRewardSet() {
    const std::vector<std::string> sets = RewardMapLevelPaths::Load().rewardMapFolderPaths;
    if (sets.empty()) return std::nullopt;

    const std::string set = Random::Rules().Pick(sets);
    // The index is the number after the first underscore, so "RewardLevels_1" gives 1. Without an
    // underscore, `find` returns `npos`, adding 1 wraps it to 0, and the whole name is parsed. A
    // name that yields no number gives index 0.
    ui::PlayedMap::setRewardIndex(TryParse<int>(set.substr(set.find('_') + 1)).value_or(0));
    return set;
}

Text LoadRewardLevel(int level, int rewardIndex) {
    const std::string ownSet = keys::RewardSet(rewardIndex);
    const Text text = LoadShipped(ownSet, level);
    // Callers also ask for the number of a world level here, which is no reason to give up a set that exists.
    if (text.IsSuccessful() || LoadShipped(ownSet, 1).IsSuccessful()) return text;

    // Reached when the set has neither this level nor level 1, which is taken to mean that the set
    // does not exist. The drawn set may lack the level too, and then the result is still a
    // failure.
    const std::optional<std::string> otherSet = DrawRewardSet();
    return otherSet ? LoadShipped(*otherSet, level) : Text::Failure();
}

Text LoadRemoteContent(int level) {
    const std::string key = keys::Level(level);
    const ContentHandle load = ContentClient::Load(key);
    if (load.Succeeded()) return Text::Success(load.Bytes());

    const std::string message = fmt::format("Failed to load '{0}'. Handle status = {1}", key, load.Status());
    Log::Error(message);
    return Text::Failure(message);
}

}  // namespace

Result<LevelDataPersistence::Level> LevelDataPersistence::Level::Parse(std::string_view name, std::string text) {
    const std::optional<int> number = TryParse<int>(name);
    return number ? Result<Level>::Success({*number, std::move(text)}) : Result<Level>::Failure();
}

// `rewardLevelNumber` picks the reward set and is ignored away from the reward map.
Text LevelDataPersistence::LoadDataPreferPersistentPath(int level, int rewardLevelNumber) {
    return ShouldPreferRewardedLevel() ? LoadRewardLevel(level, rewardLevelNumber) : LoadRemoteContent(level);
}

Text LevelDataPersistence::LoadDataPreferPersistentPath(int level) {
    // With no reward index there is no other set to fall back on: a level missing from the plain
    // set is a failure.
    return ShouldPreferRewardedLevel() ? LoadShipped(keys::PlainRewardSet, level) : LoadRemoteContent(level);
}

AssetAvailability LevelDataPersistence::GetLevelAvailability(int level) {
    // This check just logs. The query below runs either way.
    if (!CustomUrlEvaluator::Instance || !CustomUrlEvaluator::Instance->IsRemotePathAvailable) {
        Log::Error("remote path isn't available. {0}({1}) may return incorrect values.", "GetLevelAvailability", level);
    }
    return RemoteContentUtil::GetAssetAvailability(GetAddressFor(level));
}

bool LevelDataPersistence::ShouldPreferRewardedLevel() {
    return ui::PlayedMap::OnRewardMap();
}

int LevelDataPersistence::CurrentRewardIndex() {
    return ShouldPreferRewardedLevel() ? ui::PlayedMap::rewardIndex() : 0;
}

fs::path LevelDataPersistence::RemoteLevelsPersistentPath() {
    return Paths::UserData() / "levels";
}

fs::path LevelDataPersistence::RemoteLevelsTempPath() {
    return Paths::UserData() / "temp/levels";
}

fs::path LevelDataPersistence::GetPersistentPathFor(int level) {
    return RemoteLevelsPersistentPath() / ToText(level);
}

fs::path LevelDataPersistence::GetTempPathFor(int level) {
    return RemoteLevelsTempPath() / ToText(level);
}

bool LevelDataPersistence::ClearPath(const fs::path& levelPath) {
    try {
        // `create_directories` returns true when it made the folder, which is then empty and needs
        // no clearing. False means that the folder was there already, so its files are deleted
        // below.
        if (fs::create_directories(levelPath)) return true;
        Log::Info("Clearing path: {}", levelPath.string());
        for (const fs::directory_entry& entry : fs::directory_iterator(levelPath)) {
            // Subfolders stay, together with what is in them.
            if (!entry.is_directory()) fs::remove(entry);
        }
        return true;
    } catch (const fs::filesystem_error& error) {
        // The first error ends the loop, so files deleted before it stay deleted although the
        // result is false.
        Log::Error("Failed to clear path ({0}): {1}", levelPath.string(), error.what());
        return false;
    }
}

void LevelDataPersistence::ClearCachedCatalog() {
    if (ContentClient::ClearCachedCatalog()) Log::Info("Cleared the cached catalog.");
}

void LevelDataPersistence::ClearAssetBundleCache() {
    Log::Info("Cleared cache successfully? {0}", ToText(ContentClient::ClearBundleCache()));
}

void LevelDataPersistence::ClearRemoteContentCache() {
    // At least 1, so that the first bundle is cleared even when no level has been opened yet.
    const int last = std::max(1, StaticPlayerPref::LastOpenedLevel());
    // Goes bundle by bundle, as one call drops the bundle that holds the level. If the range of
    // level 1 ended at 20, the next step would be level 21. The bundle of the last opened level is
    // included, even if it reaches beyond that level.
    for (int level = 1; level <= last; level = GetBundleRangeFor(level).MaxLevel() + 1) {
        ContentClient::ClearBundleOf(GetAddressFor(level));
    }
    ContentClient::CleanBundleCache();
    Log::Info("Cleared the remote content cache.");
}

}  // namespace glimmer::content
