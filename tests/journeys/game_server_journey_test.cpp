#include "foundation/preferences/static_player_pref.h"
#include "platform/services/facebook_client.h"
#include "platform/storage/files.h"
#include "platform/storage/secrets.h"
#include "platform/storage/settings.h"
#include "platform/text/strings.h"
#include "tests/support/game_test.h"

namespace glimmer {
namespace {

/// A player near level 20 who wins what is open and takes the obvious way on, watched at the game server.
class GameServerJourney : public GameTest {
protected:
    void PlayAroundTwenty(const std::string& region);

    /// From the map: plays the open level to its win, and comes back to the map.
    void WinTheOpenLevel() {
        const int before = StaticPlayerPref::LastOpenedLevel();
        for (int steps = 0; steps < 80; ++steps) {
            Do("until ready 60");
            const Json state = State();
            const Json& popups = state["popups"];
            const std::string top = popups.Size() > 0 ? popups.Items().back().AsString() : "";
            // The map's return sequence ends by offering the next level.
            if (state["scene"] == Json("Map") && (top.empty() || top == "MenuPlay") &&
                StaticPlayerPref::LastOpenedLevel() > before) {
                Do("run 3");
                return;
            }
            if (state["scene"] == Json("game") && top.empty() && state["moves"] != Json(0)) {
                if (Try("autoplay")["ok"].AsBool()) continue;
            }
            if (top == "PiggyPopup" && TapOneOf({"Close"})) continue;
            if (TapOneOf({"Open", "Claim", "NoThanks", "Rate4", "Play", "Continue"})) continue;
            if (!top.empty() && TapOneOf({"Close"})) continue;
            if (state["scene"] == Json("Map")) TapOneOf({fmt::format("Level{}", before + 1)});
            Do("run 0.5");
        }
        FAIL() << "level " << before + 1 << " was not won: " << State().ToString();
    }

    bool TapOneOf(std::initializer_list<std::string_view> names) {
        return std::ranges::any_of(names, [&](auto name) { return Try(fmt::format("tap {}", name))["ok"].AsBool(); });
    }

    /// The game-server requests since the last call, as "METHOD target body".
    std::vector<std::string> ServerRequests() {
        std::vector<std::string> requests;
        const Json answer = Do("requests");
        for (const Json& request : answer["requests"].Items()) {
            const std::string target = request["target"].AsString();
            if (target.starts_with("/v2/")) {
                requests.push_back(request["method"].AsString() + " " + target + " " + request["body"].AsString());
            }
        }
        return requests;
    }

    /// The session was dropped: the next win's score is sent right after a new sign-in by the device.
    void ExpectTheNextScoreToSignInFirst() {
        ServerRequests();
        WinTheOpenLevel();
        Do("until ready 60; run 3");
        const std::vector<std::string> requests = ServerRequests();
        ASSERT_GE(requests.size(), 2u) << Join(requests, "\n");
        EXPECT_TRUE(requests[0].starts_with("POST /v2/account/authenticate/device")) << Join(requests, "\n");
        EXPECT_TRUE(Contains(requests[1], "rpc_write_record")) << Join(requests, "\n");
    }

    std::vector<std::string> ScoresSent() {
        std::vector<std::string> scores;
        for (const std::string& request : ServerRequests()) {
            if (Contains(request, "/v2/rpc/rpc_write_record")) {
                scores.push_back(Json::Parse(request.substr(request.find(' ', 5) + 1)).AsString());
            }
        }
        return scores;
    }
};

/// Levels 19 to 21 in one language: the sign-in and the four boards at start, then a score from level 20 on.
void GameServerJourney::PlayAroundTwenty(const std::string& region) {
    Do("set lastOpenedLevel int 18");
    Do("start; until ready 60");
    Try("tap Accept");
    Do("until button Play; tap Play; until scene Map; until ready 60");
    // A request is listed once its answer is written, which can be a frame after the game has it.
    Do("run 2");
    const std::vector<std::string> opening = ServerRequests();
    ASSERT_GE(opening.size(), 6u) << Join(opening, "\n");
    EXPECT_TRUE(opening[0].starts_with("POST /v2/account/authenticate/device?create=true&"));
    for (const std::string& board : {std::string("GLOBAL"), region, std::string("GLOBAL_TEAM"), region + "_TEAM"}) {
        EXPECT_EQ(std::ranges::count(opening, "GET /v2/leaderboard/" + board + "?limit=100& "), 1) << board;
    }

    // Each win is sent once, with the level and the stars, and only from level 20 on: 19 is won first.
    std::vector<int> sent;
    const auto collect = [&] {
        for (const std::string& text : ScoresSent()) {
            EXPECT_TRUE(text.starts_with(R"({"leaderboardId":")" + region + R"(","userId":")")) << text;
            const Json payload = Json::Parse(text);
            EXPECT_GT(payload["subScore"].AsInt(), 0) << text;
            EXPECT_TRUE(text.ends_with(R"(,"metadata":null})")) << "the team on the record stays as it is";
            sent.push_back(payload["score"].AsInt());
        }
    };
    while (StaticPlayerPref::LastOpenedLevel() < 21) {
        WinTheOpenLevel();
        collect();
    }
    Do("until ready 60; run 3");
    collect();
    EXPECT_EQ(sent, (std::vector{20, 21}));
}

TEST_F(GameServerJourney, ScoresReachTheGermanBoardFromLevelTwenty) {
    options.locale = "de_DE";
    PlayAroundTwenty("GERMAN");
}

TEST_F(GameServerJourney, ScoresReachTheJapaneseBoardFromLevelTwenty) {
    options.locale = "ja_JP";
    PlayAroundTwenty("JAPANESE");
}

TEST_F(GameServerJourney, ASecondStartKeepsTheSessionAndTheBoardsNeverLieAsText) {
    EarlierRun("set lastOpenedLevel int 5; start; until button Play; tap Play; until scene Map; until ready 60; run 2");
    const std::string secrets = Files::Read(folder.Path() / "user" / Secrets::FileName);
    for (const char* board : {"lb-players-global", "lb-players-local", "lb-teams-global", "lb-teams-local"}) {
        const std::string bytes = Files::Read(folder.Path() / "user" / board);
        EXPECT_FALSE(Contains(bytes, "[")) << board;
    }
    EXPECT_FALSE(Contains(secrets, "eyJ")) << "the token lies encrypted";

    Do("start; until button Play; tap Play; until scene Map; until ready 60; run 2");
    const std::vector<std::string> requests = ServerRequests();
    EXPECT_EQ(
        std::ranges::count_if(requests, [](const std::string& request) { return Contains(request, "/authenticate/"); }),
        0)
        << Join(requests, "\n");
    EXPECT_GE(requests.size(), 5u) << "the boards and the account are asked with the kept session";
    EXPECT_EQ(Logged("Session restored."), 1);
}

TEST_F(GameServerJourney, AFailedConfigurationFetchKeepsTheGameServerOffForTheRun) {
    Do("set lastOpenedLevel int 21; service config fail; start; until log MAINTENANCE 60");
    EXPECT_EQ(Logged("MAINTENANCE MODE!"), 1);
    Do("until button Play; tap Play; until scene Map");
    WinTheOpenLevel();
    Do("service config ok; until ready 60; run 3");
    EXPECT_EQ(ServerRequests(), std::vector<std::string>{});
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 22);
}

// A build set to the test account signs in with it by e-mail, and never by the device.
TEST_F(GameServerJourney, ABuildSetToTheTestAccountSignsInWithItByMail) {
    Settings::Override("gameServer.useTestAccount", true);
    Settings::Override("gameServer.testEmail", "tester@glimmerdrop.example");
    Settings::Override("gameServer.testPassword", "a-long-test-password");
    Do("set lastOpenedLevel int 20; start; until button Play 60; tap Play; until scene Map; until ready 60; run 2");
    const std::vector<std::string> requests = ServerRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_TRUE(requests[0].starts_with("POST /v2/account/authenticate/email?create=true&")) << Join(requests, "\n");
    EXPECT_FALSE(Contains(Join(requests, "\n"), "/authenticate/device")) << Join(requests, "\n");
    EXPECT_EQ(Logged("a-long-test-password"), 0);
    EXPECT_FALSE(Contains(Join(requests, "\n"), "a-long-test-password")) << "the request log keeps no password";

    WinTheOpenLevel();
    Do("until ready 60; run 3");
    EXPECT_EQ(std::ranges::count_if(ServerRequests(),
                                    [](const std::string& request) { return Contains(request, "rpc_write_record"); }),
              1);
}

class BrokenGameServer : public GameServerJourney, public testing::WithParamInterface<const char*> {};

TEST_P(BrokenGameServer, LeavesTheGamePlayingAndIsAskedAgainLater) {
    Do(fmt::format("set lastOpenedLevel int 20; service gameserver {}; start", GetParam()));
    Do("until button Play 60; tap Play; until scene Map; until ready 60; run 20");
    EXPECT_GE(Logged("Caught (AuthenticateDeviceAsync())"), 1);
    EXPECT_EQ(Logged("Stored session!"), 0);

    // The score step asks again, and a server that has come back signs the player in then.
    Do("service gameserver ok");
    WinTheOpenLevel();
    Do("until ready 60; run 3");
    const std::vector<std::string> requests = ServerRequests();
    const auto sent = [&](std::string_view call) {
        return std::ranges::any_of(requests, [&](const std::string& request) { return Contains(request, call); });
    };
    EXPECT_TRUE(sent("/authenticate/device")) << Join(requests, "\n");
    EXPECT_TRUE(sent("rpc_write_record")) << Join(requests, "\n");
    EXPECT_EQ(State()["faults"], Json(0));
}

INSTANTIATE_TEST_SUITE_P(Modes, BrokenGameServer, testing::Values("fail", "hang", "garbage"));

TEST_F(GameServerJourney, ASessionTheServerNoLongerKnowsIsDroppedAndTheNextRequestSignsInAgain) {
    EarlierRun(
        "set lastOpenedLevel int 20; start; until button Play; tap Play; until scene Map; until ready 60; run 2");
    // The server forgets everyone: the kept token, still unexpired, now gets 401.
    std::filesystem::remove(folder.Path() / "user" / "stand_in_gameserver.db");
    Do("start; until button Play; tap Play; until scene Map; until ready 60; run 5");
    EXPECT_GE(Logged("Failed to fetch player leaderboard (GLOBAL)"), 1);
    EXPECT_GE(Logged("Nakama; Failed to fetch user and/or team data: Auth token invalid"), 1);
    ExpectTheNextScoreToSignInFirst();
}

TEST_F(GameServerJourney, AScoreTheServerRefusesFor401DropsTheSessionAndTheNextSignsInFirst) {
    Do("set lastOpenedLevel int 20; start; until button Play; tap Play; until scene Map; until ready 60; run 2");
    Do("service gameserver unauthorized");
    WinTheOpenLevel();
    Do("until ready 60; run 3");
    EXPECT_EQ(Logged("Failed to send score. Leaderboard id:"), 1);
    Do("service gameserver ok");
    ExpectTheNextScoreToSignInFirst();
}

// Once the player has logged in with Facebook, the next sign-in goes by Facebook: an account the server does not know
// yet is made from the device's and linked, and the score goes up in that session.
TEST_F(GameServerJourney, AFacebookLoginIsHowTheGameServerIsSignedInToNext) {
    EarlierRun(
        "set lastOpenedLevel int 20; start; until button Play; tap FacebookLogin; until button Continue 10; "
        "tap Continue; until log \"File upload success: PlayerData\" 20; until button Play; run 2");
    // The server forgets everyone, so the kept session gets 401 and is dropped.
    std::filesystem::remove(folder.Path() / "user" / "stand_in_gameserver.db");
    Do("start; until button Play; tap Play; until scene Map; until ready 60; run 5");
    ServerRequests();
    WinTheOpenLevel();
    Do("until ready 60; run 3");
    std::vector<std::string> calls;
    for (const std::string& request : ServerRequests()) calls.push_back(request.substr(0, request.find('?')));
    const std::vector<std::string> signIn = {"POST /v2/account/authenticate/facebook",
                                             "POST /v2/account/authenticate/device", "POST /v2/account/link/facebook",
                                             "POST /v2/account/authenticate/facebook"};
    ASSERT_GE(calls.size(), signIn.size() + 1) << Join(calls, "\n");
    EXPECT_EQ(std::vector(calls.begin(), calls.begin() + 4), signIn) << Join(calls, "\n");
    EXPECT_TRUE(std::ranges::any_of(calls, [](const std::string& call) { return Contains(call, "rpc_write_record"); }));
    EXPECT_EQ(Logged("Failed to authenticate (facebook). Trying to link account."), 1);
    const std::string token = FacebookClient::AccessToken();
    ASSERT_FALSE(token.empty());
    EXPECT_EQ(Logged(token), 0) << "the token stays out of the log";
}

}  // namespace
}  // namespace glimmer
