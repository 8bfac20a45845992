/*
 * Checks how level groups and map atlases reach the device: fetched ahead, read from the cache,
 * dropped, or missing when the store fails. `StartAt` sets the progress and brings the game to its
 * menu, and the tests then compare the log, the requests and each level's availability. Levels
 * travel in groups such as 1 to 15, 16 to 35 and 36 to 55, so the levels on either side of a
 * group's edge are the ones tested. Settings for the store or the network have to be made before
 * the start they are meant to affect.
 */
#include <gmock/gmock.h>

#include "content/download/custom_url_evaluator.h"
#include "content/download/level_bundle_downloader.h"
#include "content/download/loader_ui.h"
#include "content/levels/level_data_persistence.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/application.h"
#include "platform/storage/files.h"
#include "platform/storage/settings.h"
#include "platform/widgets/canvas.h"
#include "popups/level/menu_play_popup.h"
#include "tests/content/content_test.h"
#include "ui/popup_stack/popup_holders.h"

namespace glimmer::content {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using enum AssetAvailability;

class Download : public ContentTest {
protected:
    static AssetAvailability Availability(int level) { return LevelDataPersistence::GetLevelAvailability(level); }
};

TEST_F(Download, TheMenuFetchesTwoLevelGroupsAndEachNewWinLooksFurther) {
    StartAt(0);
    EXPECT_EQ(Logged("Asset keys: FullMap, Levels/1, Levels/21, Map_Backgrounds_1"), 1);
    // Level 21 lies in the group 16 to 35, so looking ahead to it brings that whole group.
    EXPECT_THAT(Requests("/levels/"), ElementsAre(EndsWith("/1_15.zip"), EndsWith("/16_35.zip")));

    Do("tap Play; until scene game; until ready");
    EXPECT_EQ(State()["level"].AsInt(), 1);
    EXPECT_EQ(Availability(36), RemotelyAvailable);
    StaticPlayerPref::SetLastOpenedLevel(16);
    Do("run 1");
    // `Requests` gives only what came since the call above, so the first two groups must not
    // appear again.
    EXPECT_THAT(Requests("/levels/"), ElementsAre(EndsWith("/36_55.zip")));
    EXPECT_EQ(Availability(36), LocallyAvailable);
}

TEST_F(Download, AtlasesAreFetchedAheadOfTheLevelAndOfTheScroll) {
    StartAt(0);
    // The rows sit on the edges: level 675 still needs atlas 1 and 676 needs 2, while 1475 needs 2
    // and 1476 needs 3. The scroll has its own edge between sprites 28 and 29.
    for (const auto [level, sprite, expected] : {std::tuple{675, 28, "ByLevel=1 maxMapAtlasIndexByMapScroll=1"},
                                                 {676, 29, "ByLevel=2 maxMapAtlasIndexByMapScroll=2"},
                                                 {1475, 0, "ByLevel=2 maxMapAtlasIndexByMapScroll=1"},
                                                 {1476, 125, "ByLevel=3 maxMapAtlasIndexByMapScroll=5"}}) {
        Do(fmt::format("log; set MaxReachedPatternIndex int {}", sprite));
        StaticPlayerPref::SetLastOpenedLevel(level);
        Do("run 0.5");
        EXPECT_EQ(Logged(expected), 1) << level;
    }
    // In the last row the level asks for atlas 3 but the scroll for 5. The further one decides, so
    // 4 and 5 are fetched too.
    EXPECT_EQ(Logged("Map_Backgrounds_4, Map_Backgrounds_5"), 1);
}

TEST_F(Download, AKeyPastTheLastLevelSpoilsNothing) {
    // After level 10,000 the next key names a level that does not exist. The rest of the download
    // must still succeed.
    StartAt(10'000);
    EXPECT_EQ(Logged("Content download completed: Succeeded"), 1);
    EXPECT_EQ(Availability(10'000), LocallyAvailable);
    EXPECT_EQ(Availability(10'001), NotAvailable);
}

TEST_F(Download, OfflineOnlyCachedLevelsPlay) {
    EarlierRun("start; until button Play");
    // The earlier run was online and filled the cache. Only the start below is without a
    // connection.
    options.offline = true;
    StartAt(1);
    EXPECT_EQ(Logged("Failed to download bundles: No connection."), 1);
    Do("tap Play; until scene game; until status Playing");

    // 35 is the last level of the cached groups and 36 the first beyond them, known but not on the
    // device.
    EXPECT_EQ(Availability(35), LocallyAvailable);
    EXPECT_EQ(Availability(36), RemotelyAvailable);
    const Result<std::string> missing = LevelDataPersistence::LoadDataPreferPersistentPath(36);
    EXPECT_FALSE(missing.IsSuccessful());
    EXPECT_EQ(missing.Data(), "Failed to load 'Levels/36'. Handle status = Failed");
}

TEST_F(Download, AnUpdateOfTheGameDropsTheCache) {
    EarlierRun("start; until button Play");
    // Offline, a dropped level cannot be fetched again, so its absence stays visible.
    options.offline = true;
    Do("set currentAppVersion text 0.9; set unlockedLevel int 7000");
    const std::filesystem::path oldLevel = LevelDataPersistence::GetPersistentPathFor(3);
    // The temporary path of level 3 serves as a folder here. The clearing removes files but leaves
    // what lies in a subfolder.
    const std::filesystem::path inSubfolder = LevelDataPersistence::GetTempPathFor(3) / "kept";
    for (const auto& file : {oldLevel, inSubfolder}) Files::Write(file, "old");

    StartAt(0);
    EXPECT_EQ(Availability(1), NotAvailable);
    EXPECT_FALSE(Files::Exists(oldLevel));
    EXPECT_TRUE(Files::Exists(inSubfolder));
    EXPECT_NE(Do("get unlockedLevel")["value"], 7000);
}

TEST_F(Download, WonLevelsCanBeDropped) {
    StartAt(15);
    // With level 15 completed, all of the group 1 to 15 is won and may go, while 16 starts the
    // group still needed.
    LevelDataPersistence::ClearRemoteContentCache();
    EXPECT_EQ(Availability(15), RemotelyAvailable);
    EXPECT_EQ(Availability(16), LocallyAvailable);
}

// The parameter is the way the store breaks: an error, no answer, or an unreadable one.
class BrokenStore : public Download, public testing::WithParamInterface<const char*> {};

TEST_P(BrokenStore, PlayComesAfterOneTryAndLevelsReturnWithTheStore) {
    Do(fmt::format("service content {}", GetParam()));
    StartAt(0);
    EXPECT_EQ(Logged("No catalog updates found."), 1);
    EXPECT_EQ(Logged("Asset keys:"), 0) << "a store that failed the check is not asked for bundles";
    // The short start delay and one request's time-out, not two.
    EXPECT_LT(State()["frame"].AsInt(), 10 * 60);
    EXPECT_FALSE(LevelDataPersistence::LoadDataPreferPersistentPath(1).IsSuccessful());

    // The same session recovers: after the wait the store is asked again and the level loads
    // without a restart.
    Do("service content ok; run 6; tap Play; until scene game; until status Playing");
}

TEST_P(BrokenStore, AFirstStartThatGetsNoCatalogueIsNoConnectionNotAnUpdate) {
    Do(fmt::format("service content {}", GetParam()));
    StartAt(0);
    // The first level cannot come, and the map after it offers that level again.
    Do("tap Play; until scene game; until button Play; tap Play; until scene Map; until popup NoConnection");
    EXPECT_THAT(Do("events").ToString(), testing::Not(testing::HasSubstr("example/store")));
}

TEST_F(Download, ALevelThatTheStoreWillNotSendIsNoConnectionNotAnUpdate) {
    using Map = ui::PopupReferenceHolderMap;
    StartAt(20);
    Do("service content hang; tap Play; until scene Map");
    // Level 21 came with the start and can be played, but 60 lies past the fetched groups. Asking
    // for 60 again after 21 shows that the answer is worked out for each level and not kept.
    for (const auto [level, popup] :
         {std::pair{60, Map::NoConnection()}, {21, Map::MenuPlay()}, {60, Map::NoConnection()}}) {
        StaticPlayerPref::SetOpenLevel(level);
        EXPECT_EQ(popups::MenuPlayPopup::GetMenuPlayOrNoConnectionForLevel(level), popup) << level;
    }
    EXPECT_THAT(Do("events").ToString(), testing::Not(testing::HasSubstr("example/store")));
}

INSTANTIATE_TEST_SUITE_P(Download, BrokenStore, testing::Values("fail", "hang", "garbage"));

TEST_F(Download, ATesterKeepsTheTestFolderOnlyIfTheStoreHasOne) {
    StartAsTesterAt(0);
    EXPECT_EQ(Logged("Test bundle isn't available, use production bundle instead."), 1);
    EXPECT_EQ(Availability(1), LocallyAvailable);

    // This server answers every request, so the tester's folder seems to exist there.
    const auto anything = [](const standins::Request&) { return standins::Reply{}; };
    standins::Server other({});
    const std::string url = other.ServeHttp("tests", anything);
    Settings::Override("content.url", url);
    CustomUrlEvaluator::Instance->RefreshRemotePath();
    Do("run 0.1");
    const std::string folder = url + "/Tidewhistle/Android/" + Application::Version() + "_Test";
    // The prefix gives way to the folder, and backslashes become slashes.
    EXPECT_EQ(CustomUrlEvaluator::TransformInternalId("CustomUrlEvaluator.RemotePath\\a\\b"), folder + "/a/b");
    // An id that is the bare prefix, or that starts with something else, comes back unchanged.
    for (const char* id : {"CustomUrlEvaluator.RemotePath", "elsewhere\\a"}) {
        EXPECT_EQ(CustomUrlEvaluator::TransformInternalId(id), id);
    }
}

TEST_F(Download, NothingIsFetchedWhileATestersFolderIsInDoubt) {
    // The check for the test folder gets no answer, so it is open which folder to use and no
    // bundle is requested.
    Do("service content hang");
    StartAsTesterAt(0);
    EXPECT_EQ(Logged("Failed to download bundles: Remote path not available."), 1);
    EXPECT_EQ(Availability(1), NotAvailable);
    EXPECT_EQ(Logged("remote path isn't available. GetLevelAvailability(1) may return incorrect values."), 1);
}

TEST_F(Download, TheLoaderShowsOnlyForASlowLoad) {
    StartAt(0);
    LoaderUI& loader = LoaderUI::AddTo(Canvas::Create("Loading", SortingLayer::Popup));
    const auto isShown = [&] { return loader.loaderObject->IsActive() && loader.progressBarObject->IsActive(); };

    loader.TrackOperation(ContentClient::LoadAsync("Levels/100"));
    EXPECT_FALSE(Drive().RunUntil(isShown, 1));
    // The load did finish, so the loader stayed hidden because it was quick and not because
    // nothing ran.
    EXPECT_TRUE(loader.Operation().Succeeded());

    Do("service content hang");
    loader.TrackOperation(ContentClient::LoadAsync("Levels/200"));
    EXPECT_TRUE(Drive().RunUntil(isShown, 1));
    // Long enough for the hanging request to end, after which the loader has to hide itself.
    Do("run 10");
    EXPECT_FALSE(isShown());
}

}  // namespace
}  // namespace glimmer::content
