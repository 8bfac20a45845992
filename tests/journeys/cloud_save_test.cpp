#include <filesystem>

#include "cloud/friends/avatar_manager.h"
#include "cloud/friends/player_avatar.h"
#include "cloud/login/data_carrier.h"
#include "cloud/login/facebook_connection_manager.h"
#include "economy/config/game_economy_initializer.h"
#include "economy/wallet/gift_manager.h"
#include "foundation/preferences/level_star_controller.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/scenes.h"
#include "platform/services/facebook_client.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/storage/sql_database.h"
#include "platform/text/json.h"
#include "shooting/boosters/booster_manager.h"
#include "tests/support/game_test.h"
#include "tests/support/refusing_disk.h"

namespace glimmer {
namespace {

using economy::BoostType;

constexpr std::string_view LogIn = "tap FacebookLogin; until button Continue 10; tap Continue";

/// A player who logs in with the stand-in Facebook and keeps the progress on the stand-in backend.
class CloudSave : public GameTest {
protected:
    /// A player at `level`, with three stars on every level and `coins`.
    std::string Player(int level, int coins) {
        std::string stars;
        for (int done = 1; done <= level; ++done) stars += fmt::format("{},3-", done);
        return fmt::format(
            "set lastOpenedLevel int {}; set OpenLevel int {}; set LevelStarsString text \"{}\"; "
            "set Gems int {}",
            level, level + 1, stars, coins);
    }

    /// Then the menu, which a login builds anew, is ready again.
    void WaitForUpload() { Do("until log \"File upload success: PlayerData\" 20; until button Play; run 1"); }

    /// The last file that went up, as the backend holds it, among these requests.
    static Json LastUpload(const Json& requests) {
        Json file;
        for (const Json& request : requests["requests"].Items()) {
            if (request["method"].AsString() == "PUT" && request["target"].AsString().starts_with("/blob/"))
                file = Json::Parse(request["body"].AsString());
        }
        return file;
    }

    /// Two devices of one player take turns in the user folder: what is a device's own goes aside with it, and the
    /// stand-ins, which are the services, stay for both.
    void UseDevice(char device) {
        namespace fs = std::filesystem;
        const fs::path user = folder.Path() / "user";
        const fs::path away = folder.Path() / fmt::format("device-{}", current),
                       back = folder.Path() / fmt::format("device-{}", device);
        fs::create_directories(away);
        for (const auto& entry : fs::directory_iterator(user)) {
            if (!entry.path().filename().string().starts_with("stand_in_"))
                fs::rename(entry.path(), away / entry.path().filename());
        }
        if (fs::exists(back)) {
            for (const auto& entry : fs::directory_iterator(back))
                fs::rename(entry.path(), user / entry.path().filename());
        }
        current = device;
    }

    /// The player's file as the backend holds it.
    Json CloudFile() {
        SqlDatabase backend(folder.Path() / "user" / "stand_in_cloud.sqlite");
        return Json::Parse(backend.Query("SELECT content FROM files WHERE name = 'PlayerData'")[0].Text(0));
    }
    static int Coins(const Json& file) { return file["boosterAmounts"]["valueData"][0].AsInt(); }

    char current = 'A';

    /// Another device of the same player: the same backend and Facebook, with nothing of this one's own.
    void FreshDevice() {
        const std::filesystem::path user = folder.Path() / "user";
        for (const auto& entry : std::filesystem::directory_iterator(user)) {
            if (!entry.path().filename().string().starts_with("stand_in_")) std::filesystem::remove_all(entry.path());
        }
    }
};

TEST_F(CloudSave, TheLoginsSheetOverTheMapIsWhereTheGameWaitsForThePlayer) {
    Do(Player(20, 300) + "; start; until button Play; tap Play; until scene Map; until ready 60");
    Do("tap FacebookLogin");
    const Json waited = Try("until ready 20");
    EXPECT_TRUE(waited["ok"].AsBool()) << waited.ToString();
    EXPECT_TRUE(Try("tap Continue")["ok"].AsBool()) << "what it waits on is the sheet's answer";
    WaitForUpload();
}

TEST_F(CloudSave, ANewAccountFromTheMenuGetsTheGiftAndTheBackendTheWholeProgress) {
    Do(Player(4, 300) + "; start; until button Play; requests");
    Do(LogIn);
    WaitForUpload();
    const int gift = economy::GameEconomyInitializer::Current().facebookGift.amount;
    EXPECT_EQ(economy::GiftManager::Instance->ActualUserGifts().coin, 300 + gift);

    const Json answer = Do("run 2; requests");
    const Json file = LastUpload(answer);
    EXPECT_EQ(file["lastOpenedLevel"].AsInt(), 4);
    EXPECT_EQ(file["boosterAmounts"]["keyData"], Json::Parse("[5,2,3,4,0,1]"));
    EXPECT_EQ(file["boosterAmounts"]["valueData"][0].AsInt(), 300 + gift);
    EXPECT_EQ(file["levelStars"]["valueData"], Json::Parse("[3,3,3,3]"));
    bool sentLevel = false, sentUserData = false;
    for (const Json& request : answer["requests"].Items()) {
        if (!request["target"].AsString().starts_with("/Client/")) continue;
        const Json body = Json::Parse(request["body"].AsString());
        if (request["target"].AsString().starts_with("/Client/UpdatePlayerStatistics")) {
            sentLevel |= body["Statistics"][0] == Json::Parse(R"({"StatisticName":"Level","Value":5})");
        }
        if (request["target"].AsString().starts_with("/Client/UpdateUserData")) {
            sentUserData |= body["Data"]["lastOpenedLevel"] == Json("4");
        }
    }
    EXPECT_TRUE(sentLevel);
    EXPECT_TRUE(sentUserData);
    EXPECT_EQ(Logged("access_token\":\"[redacted]"), 1);
    EXPECT_EQ(Preferences::GetString("FacebookUserId").empty(), false);
    // The token is kept apart from the preferences, and out of the log.
    const std::string token = FacebookClient::AccessToken();
    ASSERT_FALSE(token.empty());
    for (const std::string& key : Preferences::Keys()) {
        const std::optional<PreferenceValue> value = Preferences::Get(key);
        const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
        EXPECT_TRUE(!text || text->find(token) == std::string::npos) << key;
    }
    EXPECT_EQ(Logged(token), 0);
}

// Until a file has gone up, every start finds the account new; the gift comes with the first of them only.
TEST_F(CloudSave, TheWelcomeGiftIsPaidOnceThoughTheFirstUploadsFail) {
    constexpr std::string_view NewAccountThenFailing = "until log \"Loading 0 files\" 20; service cloud fail; run 5";
    EarlierRun(Player(4, 300) + "; start; until button Play; " + std::string(LogIn) + "; " +
               std::string(NewAccountThenFailing));
    for (int start = 0; start < 2; ++start) EarlierRun("start; " + std::string(NewAccountThenFailing));
    Do("start; until log \"Loading 0 files\" 20");
    WaitForUpload();
    const int gift = economy::GameEconomyInitializer::Current().facebookGift.amount;
    EXPECT_EQ(economy::GiftManager::Instance->ActualUserGifts().coin, 300 + gift);
    const Json file = LastUpload(Do("run 2; requests"));
    EXPECT_EQ(file["boosterAmounts"]["valueData"][0].AsInt(), 300 + gift);
    EXPECT_EQ(file["receivedFacebookLoginGift"].AsInt(), 1);
}

TEST_F(CloudSave, ACloudFileAheadOfAFreshDeviceRestoresItsProgress) {
    EarlierRun(Player(12, 900) + "; start; until button Play; " + std::string(LogIn) +
               "; until log \"File upload success: PlayerData\" 20");
    FreshDevice();

    Do("start; until button Play");
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 0);
    Do(LogIn);
    Do("until log \"Loading 1 files\" 20; run 3");
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 12);
    EXPECT_EQ(StaticPlayerPref::OpenLevel(), 13);
    EXPECT_EQ(LevelStarController::GetEarnedStarCount(), 36);
    const int gift = economy::GameEconomyInitializer::Current().facebookGift.amount;
    EXPECT_EQ(economy::GiftManager::Instance->ActualUserGifts().coin, 900 + gift);
    EXPECT_EQ(Do("get BoostTutorial")["value"].AsInt(), 2);
    Do("tap Play; until scene Map; until ready");
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(CloudSave, ADeviceAheadOfTheCloudOverwritesIt) {
    EarlierRun(Player(3, 100) + "; start; until button Play; " + std::string(LogIn) +
               "; until log \"File upload success: PlayerData\" 20");
    Do(Player(20, 50) + "; start; until button Play");
    WaitForUpload();
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 20);
    EXPECT_EQ(LastUpload(Do("requests"))["lastOpenedLevel"].AsInt(), 20);
    EXPECT_EQ(economy::GiftManager::Instance->ActualUserGifts().coin, 50);
}

// Device A buys and leaves; B, which had A's progress, buys and wins two levels; A comes back and wins one.
// The level and stars go by the usual rule, and no bought coin is lost on the way.
TEST_F(CloudSave, TwoDevicesThatBothBuyAndBothWinKeepEveryBoughtCoin) {
    constexpr const char* Easy =
        "MODE 0\nSIZE 11/1\nLIMIT 0/3\nCOLOR LIMIT 1\nSTARS 10/20/30\n3\n3 3 3 3 3 3 3 3 3 3 3\n";
    for (const int level : {13, 14, 15}) UseLevel(level, Easy);
    const std::string toMap = "until button Play; run 1; tap Play; until scene Map; until ready";
    const std::string buy =
        "log; tap MoreCoins; until ready; tap BuyNormalSmall; until button Confirm; tap Confirm; until button Claim; "
        "until ready; tap Claim; run 8; until log \"File upload success: PlayerData\" 20";
    // A level won, and its save gone up, with the popups on the way answered as a player in a hurry does.
    const auto answerPopups = [this](std::string_view scene) {
        for (int popups = 0; popups < 12; ++popups) {
            Do("until ready 60");
            const Json state = State();
            if (state["scene"].AsString() == scene && state["popups"].Size() == 0) return;
            for (const char* button : {"Close", "Continue", "Claim", "Play"}) {
                if (Try(fmt::format("tap {}", button))["ok"].AsBool()) break;
                if (std::string_view(button) == "Play") Do("key Escape");
            }
            Do("run 1");
        }
    };
    const auto win = [&](int level) {
        answerPopups("Map");
        Do(
            fmt::format("log; tap Level{}; until ready; tap Play; until scene game; until ready; shoot 0; "
                        "until status Win",
                        level));
        answerPopups("Map");
        Do("until log \"File upload success: PlayerData\" 20");
    };

    EarlierRun(Player(12, 300) + "; start; until button Play; " + std::string(LogIn) +
               "; until log \"File upload success: PlayerData\" 20");
    const int start = Coins(CloudFile());
    UseDevice('B');
    EarlierRun("start; until button Play; " + std::string(LogIn) + "; until log \"Loading 1 files\" 20; run 3");

    UseDevice('A');
    EarlierRun("start; until log \"File upload success: PlayerData\" 20; " + toMap + "; " + buy);
    const Json bought = CloudFile();
    const int pack = Coins(bought) - start;
    ASSERT_GT(pack, 0) << "the purchase did not go up with itself";
    ASSERT_EQ(bought["purchases"].Size(), 1);

    UseDevice('B');
    EarlierRun([&] {
        Do("start; until log \"File upload success: PlayerData\" 20; " + toMap + "; " + buy);
        win(13);
        win(14);
    });
    const Json second = CloudFile();
    EXPECT_EQ(second["lastOpenedLevel"].AsInt(), 14);
    EXPECT_EQ(second["purchases"].Size(), 2);
    const int wins = Coins(second) - start - 2 * pack;
    EXPECT_GE(wins, 0) << "a bought pack is missing from B's coins";

    UseDevice('A');
    Do("start; until log \"Loading 1 files\" 20; run 3");
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 14);
    EXPECT_EQ(economy::GiftManager::Instance->ActualUserGifts().coin, Coins(second)) << "A lost a pack to B's count";
    Do(toMap);
    win(15);
    const int afterWin = economy::GiftManager::Instance->ActualUserGifts().coin;
    EXPECT_EQ(Coins(CloudFile()), afterWin);
    EXPECT_GE(afterWin, start + 2 * pack + wins);
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(CloudSave, FriendsStandOnTheirLevelsOfTheMapAndGoWithTheLogout) {
    Do(Player(30, 100) + "; start; until button Play");
    Do(LogIn);
    WaitForUpload();
    Do("tap Play; until scene Map; until ready; run 3");
    ASSERT_TRUE(cloud::AvatarManager::Instance);
    EXPECT_FALSE(cloud::AvatarManager::Instance->avatars.empty());
    int shown = 0;
    for (const Ref<SceneObject>& avatar : cloud::AvatarManager::Instance->avatars) {
        const cloud::FriendAvatar& friendAvatar = avatar->Require<cloud::FriendAvatar>();
        EXPECT_GT(friendAvatar.Level(), 0);
        shown += avatar->IsActive() && friendAvatar.image->Object().IsActive();
    }
    EXPECT_GT(shown, 0) << "no friend's picture on the part of the map in sight";
    const auto players = Scenes::FindAll<cloud::PlayerAvatar>();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_TRUE(players[0]->imageAvatar->IsActiveSelf());
    EXPECT_FALSE(players[0]->imageRooster->IsActiveSelf());
    EXPECT_TRUE(players[0]->fbImage->Sprite());

    Do("tap Settings; until button FacebookLogout; tap FacebookLogout; run 1");
    EXPECT_TRUE(cloud::AvatarManager::Instance->avatars.empty());
    EXPECT_FALSE(cloud::DataCarrier::Instance->LoggedIn);
    EXPECT_TRUE(players[0]->imageRooster->IsActiveSelf());
    Do("log; tap Close; until ready; tap Level30; until ready");
    EXPECT_EQ(Logged("DM - Save data, logged in: True"), 0);
}

TEST_F(CloudSave, AnAccountIsDeletedWithItsConfirmation) {
    Do(Player(5, 100) + "; start; until button Play");
    Do(LogIn);
    WaitForUpload();
    Do("tap Play; until scene Map; until ready; tap Settings; until button DeleteAccount");
    Do("tap DeleteAccount; until popup DeleteAccount; run 1; tap Delete; until popup DeleteAccountConfirm; run 1; "
       "until log "
       "messageValue 10");
    EXPECT_FALSE(cloud::FacebookConnectionManager::Instance()->LoggedIn);
    Do("tap OK; until ready");
    EXPECT_EQ(State()["popups"].Size(), 0);
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 5);
}

/// Whatever the backend does, the progress stays and the game goes on.
class CloudSaveTrouble : public CloudSave, public testing::WithParamInterface<const char*> {};

TEST_P(CloudSaveTrouble, LosesNothingAndBlocksNothing) {
    Do(Player(8, 120) + "; start; until button Play; service cloud " + GetParam());
    Do(std::string(LogIn) + "; run 20; until ready 30");
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 8);
    EXPECT_GE(economy::GiftManager::Instance->ActualUserGifts().coin, 120);
    Do("service cloud ok; tap Play; until scene Map; until ready");
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, CloudSaveTrouble, testing::Values("fail", "hang", "garbage"));

/// A kill between the steps of an upload leaves the backend with a whole file, the one before or the one being sent;
/// the next start finds the upload left pending, drops it and sends the file again. GLIMMER_CLOUD_KILLS sets how many.
TEST_F(CloudSave, KillsInTheMiddleOfASaveLeaveTheOldFileOrTheNew) {
    const char* wanted = std::getenv("GLIMMER_CLOUD_KILLS");
    const int kills = wanted ? std::atoi(wanted) : 6;
    EarlierRun(Player(3, 100) + "; start; until button Play; " + std::string(LogIn) +
               "; until log \"File upload success: PlayerData\" 20");
    int before = 3, pending = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const int level = 4 + kill;
        // A frame apart each time, so that the kills land before, between and after the upload's steps.
        EarlierRun(fmt::format("set lastOpenedLevel int {}; start; until log \"saving to playfab\" 20; run {}", level,
                               (kill % 6) / 60.0),
                   true);
        SqlDatabase backend(folder.Path() / "user" / "stand_in_cloud.sqlite");
        const std::vector<SqlRow> files = backend.Query("SELECT content FROM files WHERE name = 'PlayerData'");
        ASSERT_EQ(files.size(), 1u);
        const int stored = Json::Parse(files[0].Text(0))["lastOpenedLevel"].AsInt();
        EXPECT_TRUE(stored == before || stored == level) << "kill " << kill << " left " << stored;
        pending += !backend.Query("SELECT 1 FROM uploads").empty();
        before = stored;
    }
    Do("start; until log \"File upload success: PlayerData\" 30");
    SqlDatabase backend(folder.Path() / "user" / "stand_in_cloud.sqlite");
    EXPECT_EQ(
        Json::Parse(backend.Query("SELECT content FROM files WHERE name = 'PlayerData'")[0].Text(0))["lastOpenedLevel"]
            .AsInt(),
        3 + kills);
    fmt::print("{} kills, {} of them with an upload left pending\n", kills, pending);
}

TEST_F(CloudSave, AnUploadLeftPendingIsAbortedAndSentAgain) {
    EarlierRun(Player(3, 100) + "; start; until button Play; " + std::string(LogIn) +
               "; until log \"File upload success: PlayerData\" 20");
    // Killed between the initiation and the end of the upload, at one frame or another.
    bool pending = false;
    for (int frames = 0; frames < 6 && !pending; ++frames) {
        EarlierRun(
            fmt::format("set lastOpenedLevel int 4; start; until log \"saving to playfab\" 20; run {}", frames / 60.0),
            true);
        SqlDatabase backend(folder.Path() / "user" / "stand_in_cloud.sqlite");
        pending = !backend.Query("SELECT 1 FROM uploads").empty();
    }
    ASSERT_TRUE(pending) << "no kill left an upload pending";

    Do("set lastOpenedLevel int 5; start; until log \"File upload success: PlayerData\" 30");
    std::vector<std::string> steps;
    const Json answer = Do("requests");
    for (const Json& request : answer["requests"].Items()) {
        const std::string target = request["target"].AsString();
        if (target.find("FileUploads") != std::string::npos)
            steps.push_back(fmt::format("{} {}", target, request["status"].AsInt()));
        if (request["method"].AsString() == "PUT" && target.starts_with("/blob/")) steps.push_back("PUT");
    }
    EXPECT_EQ(steps,
              (std::vector<std::string>{"/File/InitiateFileUploads 400", "/File/AbortFileUploads 200",
                                        "/File/InitiateFileUploads 200", "PUT", "/File/FinalizeFileUploads 200"}));
    SqlDatabase backend(folder.Path() / "user" / "stand_in_cloud.sqlite");
    EXPECT_EQ(Json::Parse(backend.Query("SELECT content FROM files")[0].Text(0))["lastOpenedLevel"].AsInt(), 5);
}

/// How a start finds the backend: no network at all, or one of the backend's troubles.
class KeptLogin : public CloudSave, public testing::WithParamInterface<const char*> {
protected:
    bool Offline() const { return std::string_view(GetParam()) == "offline"; }
};

// A login from an earlier run ends only when the backend refuses it: one that found no backend, or a failing one, is
// kept and tried again, and the backend gets what was won meanwhile.
TEST_P(KeptLogin, OutlastsABackendThatCannotBeReachedAndCatchesUpLater) {
    EarlierRun(Player(6, 100) + "; start; until button Play; " + std::string(LogIn) +
               "; until log \"File upload success: PlayerData\" 20");
    options.offline = Offline();
    Do(Offline() ? "set lastOpenedLevel int 9"
                 : fmt::format("set lastOpenedLevel int 9; service cloud {}", GetParam()));
    // Longer than the backend's time-out, for the one that hangs.
    Do("start; until button Play; run 20");
    EXPECT_FALSE(cloud::DataCarrier::Instance->LoggedIn);
    EXPECT_FALSE(Preferences::GetString("FacebookUserId").empty()) << "the kept login was ended";
    EXPECT_TRUE(FacebookClient::IsLoggedIn());

    Do(Offline() ? "network on" : "service cloud ok");
    Do("requests; until log \"File upload success: PlayerData\" 400; run 1");
    EXPECT_TRUE(cloud::DataCarrier::Instance->LoggedIn);
    EXPECT_EQ(LastUpload(Do("requests"))["lastOpenedLevel"].AsInt(), 9);
    EXPECT_TRUE(Try("tap FacebookLogout")["ok"].AsBool()) << "the menu does not show the login";
}

INSTANTIATE_TEST_SUITE_P(Troubles, KeptLogin, testing::Values("offline", "fail", "hang", "garbage"));

TEST_F(CloudSave, ALoginThatTheBackendRefusesEnds) {
    EarlierRun(Player(6, 100) + "; start; until button Play; " + std::string(LogIn) +
               "; until log \"File upload success: PlayerData\" 20");
    // Facebook forgets its tokens, so the backend refuses the one that the device kept.
    for (const char* file :
         {"stand_in_facebook.sqlite", "stand_in_facebook.sqlite-wal", "stand_in_facebook.sqlite-shm"})
        std::filesystem::remove(folder.Path() / "user" / file);
    Do("start; until button Play; until log InvalidFacebookToken 20; run 1");
    EXPECT_FALSE(FacebookClient::IsLoggedIn());
    EXPECT_TRUE(Try("tap FacebookLogin")["ok"].AsBool()) << "the menu does not offer a new login";
}

TEST_F(CloudSave, ALoginThatTheBackendFailsOnTheMapIsToldThereAndKept) {
    Do(Player(8, 120) + "; start; until button Play; tap Play; until scene Map; until ready");
    Do("service cloud fail; tap FacebookLogin; until button Continue 10; tap Continue; until popup ConnectFail 20");
    Do("until ready; run 2");
    EXPECT_EQ(State()["scene"].AsString(), "Map");
    EXPECT_EQ(State()["popups"], Json::Parse(R"(["ConnectFail"])"));
    Do("tap OK; service cloud ok; until log \"File upload success: PlayerData\" 60; until ready");
    EXPECT_TRUE(cloud::FacebookConnectionManager::Instance()->LoggedIn);
    EXPECT_EQ(State()["popups"].Size(), 0);
}

// The player taps to log in again while the kept login waits for a failing backend: the retry that falls due meanwhile
// waits for their login, whose failure is told once, after they answered the login page.
TEST_F(CloudSave, ARetryWaitsForTheLoginThatThePlayerAskedFor) {
    Do(Player(8, 120) + "; start; until button Play; tap Play; until scene Map; until ready");
    Do("service cloud fail; tap FacebookLogin; until button Continue 10; tap Continue; until popup ConnectFail 20");
    Do("until ready; tap OK; until ready; tap FacebookLogin; until button Continue 10; run 30");
    EXPECT_EQ(State()["popups"].Size(), 0) << "a retry's failure was told while the login page showed";
    Do("tap Continue; until popup ConnectFail 20; until ready");
    EXPECT_EQ(State()["popups"], Json::Parse(R"(["ConnectFail"])"));
}

// A whole file that the player may not read for a while is no damaged one: the logins in it come back with its mode.
TEST_F(CloudSave, AnUnreadableSecretsFileIsLeftAsItIsAndItsLoginComesBack) {
    EarlierRun(Player(6, 100) + "; start; until button Play; " + std::string(LogIn) +
               "; until log \"File upload success: PlayerData\" 20");
    const std::filesystem::path secrets = folder.Path() / "user" / "secrets";
    const std::string bytes = Files::Read(secrets);
    {
        const Unreadable unreadable(secrets);
        EarlierRun([&] {
            Do("start; until button Play; tap Play; until scene Map; until ready");
            EXPECT_EQ(Logged("secrets cannot be read"), 1);
            EXPECT_FALSE(FacebookClient::IsLoggedIn());
            EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 6);
        });
    }
    EXPECT_EQ(Files::Read(secrets), bytes) << "the file was written over";
    EXPECT_FALSE(std::filesystem::exists(secrets.string() + ".damaged")) << "the file was set aside";
    Do("start; until button Play; until log \"DM - OnPlayfabFacebookAuthComplete\" 20");
    EXPECT_TRUE(FacebookClient::IsLoggedIn());
}

TEST_F(CloudSave, OfflineTheLoginSaysSo) {
    Do(Player(8, 120) + "; start; until button Play; tap Play; until scene Map; until ready");
    Do("network off; run 6; tap FacebookLogin; until popup NoConnection 5");
    EXPECT_FALSE(cloud::DataCarrier::Instance->LoggedIn);
}

}  // namespace
}  // namespace glimmer
