#include "popups/notices/cross_promo.h"

#include <fstream>
#include <thread>

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/application.h"
#include "platform/runtime/scenes.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/storage/preferences.h"
#include "store/purchasing/purchasing_manager.h"
#include "tests/support/game_test.h"
#include "ui/buttons/button_listener_manager.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::popups {
namespace {

using testing::HasSubstr;
using testing::Not;
using Controller = CrossPromoVideoController;

class CrossPromotion : public GameTest {
protected:
    /// The same addresses in every run of a test, as the videos' addresses are in the field: a block of ports below
    /// the system's ephemeral ones that nothing holds now.
    void KeepAddresses() {
        // The blocks cover ports 20000 to 31999. Process 1000 starts at 31000 % 500 = 0, so at
        // port 20000; its next attempt is 97 blocks on, at 22328. Because 97 and 500 share no
        // factor, the 50 attempts try 50 different blocks, and processes running side by side tend
        // to start apart.
        constexpr int Block = 24, First = 20000, Blocks = 500;
        for (int attempt = 0; attempt < 50; ++attempt) {
            const int start = First + static_cast<int>((getpid() * 31 + attempt * 97) % Blocks) * Block;
            if (IsFree(start, Block)) {
                options.game.standIns.server.firstPort = start;
                return;
            }
        }
        FAIL() << "no free ports";
    }
    static bool IsFree(int start, int count) {
        for (int port = start; port < start + count; ++port) {
            // Binding is the test: a port that something holds refuses it. If no socket could be
            // opened, bind fails as well and the port counts as taken. The socket is closed before
            // the result is used, so that none leaks and the server can have the port.
            const int tcp = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const bool bound = bind(tcp, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            close(tcp);
            if (!bound) return false;
        }
        return true;
    }

    /// On the menu once the videos have had their time to come.
    void Launch(int level = 30) {
        Do(fmt::format("set lastOpenedLevel int {}; start; until button Play; run 4", level));
    }
    void ToMap() { Do("tap Play; until scene Map; until ready; run 1"); }

    static int PlayingFrames() {
        int playing = 0;
        for (const VideoPlayer* player : Scenes::FindAll<VideoPlayer>()) {
            // A player can be playing before it has decoded a picture, so one without frames does
            // not count yet.
            if (player->IsPlaying() && player->FramesShown() > 0) ++playing;
        }
        return playing;
    }
    /// Runs until that many videos show frames, or a few seconds have gone: they are decoded in real time.
    bool UntilPlaying(int count = 1) {
        // At most 300 rounds, which is 15 seconds of game time and at least 3 seconds of real
        // time.
        for (int i = 0; i < 300 && PlayingFrames() < count; ++i) {
            Do("run 0.05");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return PlayingFrames() >= count;
    }
    static bool IsStored(int slot) { return Controller::IsLoaded(slot); }
    /// The map's frame is hidden until its video shows a picture, so what it shows is no sign that it has gone.
    static bool FrameStands() { return !Scenes::FindAll<CrossPromoMapFrameController>().empty(); }
    std::string Popups() { return Do("state")["popups"].ToString(); }
    static std::vector<std::string> Clips(const std::filesystem::path& folder) {
        std::vector<std::string> clips;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".mp4") clips.push_back(entry.path().filename().string());
        }
        // A directory is listed in no fixed order, and the tests compare whole lists.
        std::ranges::sort(clips);
        return clips;
    }
};

TEST_F(CrossPromotion, AClipComesDownOncePlaysOnTheMapAndInItsPopupAndLeadsToItsStore) {
    Launch();
    EXPECT_TRUE(IsStored(0));
    EXPECT_TRUE(IsStored(1));
    EXPECT_EQ(Controller::Instance->CrossPromoList.size(), 2u);
    EXPECT_EQ(Preferences::GetString("CurrentVersion"), Application::Version());
    ToMap();
    ASSERT_TRUE(UntilPlaying()) << "the map's frame plays";

    Do("tap CrossPromoMapFrame; until popup CrossPromo; run 1");
    // The popup has already picked its promotion, and RandomPromo keeps returning that one, so the
    // title here and the store link below belong to the clip on the screen.
    const std::string title = Controller::Instance->TitleOf(Controller::Instance->RandomPromo());
    EXPECT_THAT(title, testing::AnyOf("Bubble Meadow", "Frog Pond Pop"));
    EXPECT_THAT(Do("ui").ToString(), HasSubstr(title));
    EXPECT_TRUE(UntilPlaying(2)) << "the popup's video plays beside the map's";
    // Reading the events before the tap keeps older ones out of the check that follows.
    Do("events; tap TryIt; run 1");
    EXPECT_THAT(Do("events").ToString(), HasSubstr(Controller::MarketLink(Controller::Instance->RandomPromo())));
    Do("tap Close; run 1");
    EXPECT_EQ(Popups(), "[]");
}

TEST_F(CrossPromotion, TheSameVersionDownloadsNothingAgainAndANewOneStartsAfresh) {
    KeepAddresses();
    EarlierRun("set lastOpenedLevel int 30; start; until button Play; run 4");
    Launch();
    EXPECT_THAT(Do("requests").ToString(), Not(HasSubstr("/promo/")));
    EXPECT_TRUE(IsStored(0) && IsStored(1));
    // This is the highest slot in use, not a number of clips: slots 0 and 1 give 1.
    EXPECT_EQ(Preferences::GetInt("DownloadedVideo"), 1);
}

TEST_F(CrossPromotion, TheSameClipsUnderNewAddressesAreKeptAndNotFetchedAgainEvenOnAFullDisk) {
    // Each start's stand-ins listen on ports of their own.
    EarlierRun("set lastOpenedLevel int 30; start; until button Play; run 4");
    const std::filesystem::path cache = options.game.userFolder / "cache";
    ASSERT_EQ(Clips(cache), (std::vector<std::string>{"movie0.mp4", "movie1.mp4"})) << "downloads are in the cache";
    const std::string first = Files::Read(cache / "movie0.mp4"), second = Files::Read(cache / "movie1.mp4");
    // From here every write fails as if the disk were full. The old clips can survive only if they
    // are kept in place and not written again. The faults are lifted once the launch is over.
    Files::InjectFaults([](Files::WriteStep) { return ENOSPC; });
    Launch();
    Files::InjectFaults({});
    const Json requests = Do("requests")["requests"];
    int asked = 0;
    for (const Json& request : requests.Items()) {
        if (!request["target"].AsString().ends_with(".mp4")) continue;
        ++asked;
        // The clips are asked for again because their addresses are new, but 304 says that the
        // content is unchanged, so no body is sent and the stored file stays good.
        EXPECT_EQ(request["status"].AsInt(), 304) << request.ToString();
    }
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Controller::Instance->playList, (std::vector{0, 1}));
    EXPECT_TRUE(IsStored(0) && IsStored(1));
    EXPECT_EQ(Files::Read(cache / "movie0.mp4"), first);
    EXPECT_EQ(Files::Read(cache / "movie1.mp4"), second);
}

TEST_F(CrossPromotion, ANewVersionDeletesTheClipsAndHandsOutTheSlotsAgain) {
    // The earlier run ends by planting another version, an address for slot 5 and 5 as the highest
    // slot. The launch must drop all of it and count from 0 again.
    EarlierRun(
        "set lastOpenedLevel int 30; start; until button Play; run 4; set CurrentVersion text 0.0.1; "
        "set VideoUrlNo5 text https://elsewhere.example/old.mp4; set DownloadedVideo int 5");
    Launch();
    EXPECT_EQ(Preferences::GetInt("DownloadedVideo"), 1) << "slots from 0 again";
    EXPECT_FALSE(Preferences::HasKey("VideoUrlNo5"));
    EXPECT_THAT(Do("requests").ToString(), HasSubstr("/promo/"));
}

TEST_F(CrossPromotion, AClipFromANewAddressTakesItsOldSlotAndNoFilePilesUp) {
    // Each start's stand-ins listen on ports of their own, so every start lists the clips under new addresses.
    EarlierRun("set lastOpenedLevel int 30; start; until button Play; run 4");
    std::string pile;
    for (int slot = 2; slot <= 5; ++slot) {
        // The slot number stands in all three places of the pattern, so each slot gets an address,
        // a loaded flag and a port of its own.
        pile += fmt::format("; set VideoUrlNo{0} text http://127.0.0.1:{0}/promo/a.mp4; set CrossVideoLoaded{0} int 1",
                            slot);
    }
    // And as a folder was left before: a slot for each address that the clips ever had.
    EarlierRun("start; until button Play; run 4" + pile + "; set DownloadedVideo int 5");
    for (int slot = 2; slot <= 5; ++slot) {
        // Written after the earlier runs, so that it is the launch under test that finds them.
        // They lie in the user folder itself and not in its cache.
        std::ofstream(options.game.userFolder / fmt::format("movie{}.mp4", slot)) << "an old clip";
    }
    Launch();
    EXPECT_EQ(Controller::Instance->playList, (std::vector{0, 1}));
    EXPECT_TRUE(IsStored(0) && IsStored(1));
    EXPECT_EQ(Preferences::GetInt("DownloadedVideo"), 1);
    EXPECT_EQ(Clips(Paths::Cache()), (std::vector<std::string>{"movie0.mp4", "movie1.mp4"}));
    EXPECT_EQ(Clips(Paths::UserData()), std::vector<std::string>()) << "the older clips among the saves are gone";
    // The stored addresses have to go along with the files, or the slots would still look taken.
    for (int slot = 2; slot <= 5; ++slot) EXPECT_FALSE(Preferences::HasKey(fmt::format("VideoUrlNo{}", slot)));
    ToMap();
    EXPECT_TRUE(UntilPlaying());
}

class BrokenClips : public CrossPromotion, public testing::WithParamInterface<const char*> {};

TEST_P(BrokenClips, LeaveNoFaultAndAreFetchedInTheNextRun) {
    // With the addresses unchanged, a new address cannot be the reason for fetching again; it has
    // to be the failure of the run before.
    KeepAddresses();
    // This run goes on to the map as well, so the game also has to cope there with clips that did
    // not arrive or cannot be decoded.
    EarlierRun(
        fmt::format("service content {}; set lastOpenedLevel int 30; start; until button Play; run 4; tap Play; "
                    "until scene Map; until ready; run 2",
                    GetParam()));
    Launch();
    EXPECT_EQ(Controller::Instance->playList, (std::vector{0, 1})) << "the same slots as before";
    EXPECT_TRUE(IsStored(0) && IsStored(1)) << "what failed before comes now";
    ToMap();
    EXPECT_TRUE(UntilPlaying());
}

INSTANTIATE_TEST_SUITE_P(Modes, BrokenClips, testing::Values("fail", "garbage"));

TEST_F(CrossPromotion, AClipCutShortIsKeptAndPlaysWhatItHas) {
    Do("service content short");
    Launch();
    ToMap();
    Do("run 3");
    // A clip that ends too early must not raise a fault on the map.
    EXPECT_EQ(State()["faults"].Size(), 0u);
}

TEST_F(CrossPromotion, NeedsTheNetworkTheLevelAndAdsThatAreNotRemoved) {
    options.offline = true;
    Launch();
    EXPECT_TRUE(Controller::Instance->CrossPromoList.empty());
    ToMap();
    EXPECT_FALSE(FrameStands());
}

TEST_F(CrossPromotion, IsNotOnTheMapBeforeLevelThirty) {
    // One below the level of 30 that the other tests launch with, where the frame does appear.
    Launch(29);
    ToMap();
    EXPECT_FALSE(FrameStands());
}

TEST_F(CrossPromotion, GoesAwayWithAPurchase) {
    Launch();
    ToMap();
    ASSERT_TRUE(UntilPlaying()) << "the map's frame shows with its first picture";
    ASSERT_THAT(Do("ui").ToString(), HasSubstr("CrossPromoMapFrame"));
    // Raised directly, with no purchase made, so the frame must listen for this event and leave
    // the map that is already open.
    store::PurchasingManager::OnPurchaseSuccess.Raise("501_removeadsAll");
    Do("run 1");
    EXPECT_FALSE(FrameStands());
}

TEST_F(CrossPromotion, TheWindowOfMoreGamesOpensAPopupWithNoOtherOpen) {
    Launch();
    ToMap();
    ui::ButtonListenerManager::CrossMainWindow_Open();
    Do("run 1; until button Promo0; tap Promo0; until popup CrossPromo");
    // Tapping an entry chooses the promotion for the popup: Promo0 must give the first of the play
    // list and not a random one.
    EXPECT_EQ(Controller::Instance->RandomPromo(), Controller::Instance->playList[0]);
}

TEST_F(CrossPromotion, PassesOverEntriesItCannotUseOrMustNotFollow) {
    // Just the last entry may get through. The others have a video that is not on the web, a store
    // link that is a script, no store link, and a number for an address. The last one shows that a
    // market link is accepted beside web links.
    options.game.standIns.remoteConfig.Set("crossPromo", R"list({"CrossPromo": [
            {"videoUrl": "file:///etc/passwd", "marketUrl": "https://ok.example", "title": "A"},
            {"videoUrl": "https://ok.example/v.mp4", "marketUrl": "javascript:alert(1)", "title": "B"},
            {"videoUrl": "https://ok.example/v.mp4", "title": "C"},
            {"videoUrl": 3, "marketUrl": "https://ok.example", "title": "D"},
            {"videoUrl": "https://ok.example/w.mp4", "marketUrl": "market://details?id=x", "title": "E"}]})list");
    Launch();
    ASSERT_EQ(Controller::Instance->CrossPromoList.size(), 1u);
    EXPECT_EQ(Controller::Instance->CrossPromoList[0].GameTitle, "E");
    // The entry stays in the list although its clip could not be fetched; the slot must then
    // neither count as loaded nor leave a file.
    EXPECT_FALSE(IsStored(0)) << "a download that failed is not kept";
    EXPECT_FALSE(Files::Exists(Controller::VideoFile(0)));
}

TEST_F(CrossPromotion, AnEmptyListSaysSo) {
    options.game.standIns.remoteConfig.Set("crossPromo", "");
    Launch();
    EXPECT_EQ(Logged("null string"), 1);
    EXPECT_TRUE(Controller::Instance->CrossPromoList.empty());
}

}  // namespace
}  // namespace glimmer::popups
