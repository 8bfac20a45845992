/*
 * Fetches the map, the level groups needed next and the map atlases a little ahead of the player.
 * The first download runs from `OnStart` behind the loading indicator; after it, each report of a
 * set `lastOpenedLevel` starts another. A download checks the remote path and the connection,
 * brings the catalogues up to date, then collects its keys and fetches them. A failed step ends it
 * without a retry, so the next attempt waits for the next call. `CustomUrlEvaluator::Instance` has
 * to exist by then.
 */
#include "content/download/level_bundle_downloader.h"

#include "content/download/custom_url_evaluator.h"
#include "content/levels/level_data_persistence.h"
#include "foundation/connection/internet_connection_listener.h"
#include "foundation/data/app_version_helper.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/routines/behaviour_extensions.h"
#include "foundation/util/quo_util.h"
#include "platform/net/network.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/services/content_client.h"
#include "platform/text/strings.h"
#include "ui/scenes/loading_indicator_controller.h"

namespace glimmer::content {
namespace {

constexpr double StartDelay = 0.5, ConnectionPatience = 4;
// Atlas 1 serves the levels up to 775, and each later atlas the next 800.
constexpr int FirstAtlasLevels = 775, AtlasLevels = 800;
/// How far ahead of the player the map's backgrounds are fetched.
constexpr int LevelsAhead = 100, SpritesAhead = 4;

/// Whether the store answered. One that didn't is not asked for bundles now: the menu would wait for it twice.
Task<bool> CheckAndUpdateCatalogs() {
    Log::Info("Checking catalog updates...");
    const std::optional<std::vector<std::string>> outdated = co_await ContentClient::CheckForCatalogUpdates();
    // No value means that the store gave no answer and returns false; an empty list means that all
    // is current and returns true. Both write the same log line.
    if (!outdated || outdated->empty()) {
        Log::Info("No catalog updates found.");
        co_return outdated.has_value();
    }

    Log::Info("Updating catalogs...");
    const ContentHandle update = ContentClient::UpdateCatalogs();
    Log::Info("Updated catalogs: {}", Join(*outdated, ", "));
    co_await update;
    co_return update.Succeeded();
}

std::vector<std::string> KeysNeededNext() {
    // A player who has opened no level yet counts as being on level 1.
    const int level = std::max(StaticPlayerPref::LastOpenedLevel(), 1);
    // One full group further on always lands in the following group: with 15 levels in the first
    // and 20 in each later one, level 15 gives 35, the end of the second group, and level 16 gives
    // 36, the start of the third.
    const int nextGroupLevel = level + keys::BundleLevels;
    Log::Info("Downloading the level groups {} and {} for level {}",
              LevelDataPersistence::GetBundleRangeFor(level).ToString(),
              LevelDataPersistence::GetBundleRangeFor(nextGroupLevel).ToString(), level);

    const int reachedSprite = std::max(Preferences::GetInt(LevelBundleDownloader::MaxReachedPatternKey), 1);
    // Level 675 looks at 775 and stays with atlas 1; level 676 looks at 776 and asks for atlas 2.
    const int byLevel = LevelBundleDownloader::GetMapAtlasIndexFromLevel(level + LevelsAhead);
    const int byScroll = LevelBundleDownloader::GetMapAtlasIndexFromSprite(reachedSprite + SpritesAhead);
    Log::Info("maxMapAtlasIndexByLevel={0} maxMapAtlasIndexByMapScroll={1}", byLevel, byScroll);

    std::vector<std::string> needed{keys::FullMap, keys::Level(level), keys::Level(nextGroupLevel)};
    // The player may have scrolled further than they have played, or the reverse, so the larger
    // index counts. Every atlas from 1 up to it is listed, not just the newest.
    for (int atlas = 1; atlas <= std::max(byLevel, byScroll); ++atlas) needed.push_back(keys::MapAtlas(atlas));
    return needed;
}

}  // namespace

void LevelBundleDownloader::ClearCacheIfAppIsUpdated() {
    // Nothing is cleared while the preferences count as up to date, so this has to run before
    // anything marks them so.
    if (AppVersionHelper::IsPrefsUpToDate()) return;
    LevelDataPersistence::ClearCachedCatalog();
    LevelDataPersistence::ClearAssetBundleCache();
}

void LevelBundleDownloader::OnCreate() {
    BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance);
}

void LevelBundleDownloader::OnStart() {
    // A second copy that lost to the singleton may still be started; it must not download or
    // subscribe.
    if (Instance == this) StartRoutine(DownloadAtStart());
}

Routine LevelBundleDownloader::DownloadAtStart() {
    {
        // The inner block ends the indicator's scope as soon as the first download is over,
        // whether or not it worked.
        const ui::LoadingIndicatorController::Scope busy(this);
        co_await WaitFor::Seconds(StartDelay);
        co_await DownloadRemoteContentBundle();
    }
    // Subscribed only now, so that a level change during the first download does not start a
    // second one beside it.
    PlayerPrefsManager::PlayerPrefsSetActions.Subscribe(this, [](PlayerPrefsEnums member, const auto&...) {
        if (member == PlayerPrefsEnums::lastOpenedLevel) DownloadRemoteContentBundle();
    });
}

Task<> LevelBundleDownloader::DownloadRemoteContentBundle() {
    if (QuoUtil::IsEditorOrDevBuild) co_return Log::Info("The content download is skipped in development builds.");
    if (!CustomUrlEvaluator::Instance->IsRemotePathAvailable) {
        co_return Log::Error("Failed to download bundles: Remote path not available.");
    }
    co_await WaitForNetworkConnection(ConnectionPatience);
    if (!InternetConnectionListener::IsOnline()) co_return Log::Error("Failed to download bundles: No connection.");

    if (!co_await CheckAndUpdateCatalogs()) co_return;
    // Collected after the waits above, so that the keys follow the player's level as it is now.
    const std::vector<std::string> needed = KeysNeededNext();
    const ContentHandle download = ContentClient::DownloadDependencies(needed);
    Log::Info("Asset keys: {}", Join(needed, ", "));
    co_await download;
    Log::Info("Content download completed: {}", download.Status());
}

Task<> LevelBundleDownloader::WaitForNetworkConnection(double timeoutSeconds) {
    // With no network at all there is nothing to wait for. The result is not reported, so the
    // caller has to ask `IsOnline` again afterwards.
    if (!Network::IsReachable()) co_return;
    const double deadline = Time::Real() + timeoutSeconds;
    co_await WaitFor::Until([=] { return InternetConnectionListener::IsOnline() || Time::Real() >= deadline; });
}

int LevelBundleDownloader::GetMapAtlasIndexFromLevel(int level) {
    // Level 776 gives 0 / 800 + 2 = 2, level 1575 gives 799 / 800 + 2 = 2, and level 1576 gives 3.
    return level <= FirstAtlasLevels ? 1 : (level - FirstAtlasLevels - 1) / AtlasLevels + 2;
}

int LevelBundleDownloader::GetMapAtlasIndexFromSprite(int sprite) {
    // With 32 sprites to an atlas, sprite 32 is the last of atlas 1 and sprite 33 the first of
    // atlas 2; anything below 1 falls to atlas 1.
    return sprite < 1 ? 1 : (sprite - 1) / keys::SpritesPerAtlas + 1;
}

std::string LevelBundleDownloader::GetMapAtlasAddressFromLevel(int level) {
    return keys::MapAtlas(GetMapAtlasIndexFromLevel(level));
}

std::string LevelBundleDownloader::GetMapAtlasAddressFromSprite(int sprite) {
    return keys::MapAtlas(GetMapAtlasIndexFromSprite(sprite));
}

}  // namespace glimmer::content
