#include <random>
#include <span>

#include "platform/storage/crypto.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "standins/facebook_server.h"
#include "tests/standins/stand_in_test.h"
#include "tests/support/refusing_disk.h"

namespace glimmer::standins {
namespace {

class CloudStandIn : public StandInTest {
protected:
    /// Logs in through Facebook and keeps the tickets.
    Json Login() {
        const Json answer =
            Cloud("/Client/LoginWithFacebook", Json::Object({{"TitleId", Settings::GetString("cloud.titleId")},
                                                             {"AccessToken", FacebookToken()},
                                                             {"CreateAccount", true}})
                                                   .ToString());
        ticket = answer["data"]["SessionTicket"].AsString();
        entityToken = answer["data"]["EntityToken"]["EntityToken"].AsString();
        entity = answer["data"]["EntityToken"]["Entity"]["Id"].AsString();
        return answer;
    }

    Json Client(std::string_view call, std::string_view body) {
        return Cloud(fmt::format("/Client/{}", call), body, {{"X-Authorization", ticket}});
    }

    /// `fields` go beside the player's entity.
    Json File(std::string_view call, std::string_view fields) {
        const std::string body = fmt::format(R"({{"Entity":{{"Id":"{}","Type":"title_player_account"}}{}{}}})", entity,
                                             fields.empty() ? "" : ",", fields);
        return Cloud(fmt::format("/File/{}", call), body, {{"X-EntityToken", entityToken}});
    }

    static int ErrorCode(const Json& answer) {
        return answer["errorCode"].IsNumber() ? answer["errorCode"].AsInt() : 0;
    }

    std::string ticket, entityToken, entity;
};

TEST_F(CloudStandIn, AFileGoesUpThroughAPendingUploadAndComesBackWhole) {
    EXPECT_EQ(Login()["data"]["NewlyCreated"], Json(true));
    EXPECT_EQ(File("GetFiles", "")["data"]["Metadata"].Size(), 0u);

    const Json first = File("InitiateFileUploads", R"("FileNames":["PlayerData"])");
    EXPECT_EQ(ErrorCode(File("InitiateFileUploads", R"("FileNames":["PlayerData"])")), 1350);
    EXPECT_EQ(ErrorCode(File("FinalizeFileUploads", R"("FileNames":["PlayerData"])")), 1045) << "nothing was put";
    EXPECT_TRUE(File("AbortFileUploads", R"("FileNames":["PlayerData"])")["data"].IsObject());
    EXPECT_EQ(ErrorCode(File("AbortFileUploads", R"("FileNames":["PlayerData"])")), 1351);
    const std::string stale = first["data"]["UploadDetails"][0]["UploadUrl"].AsString();
    EXPECT_EQ(Send({.url = stale, .method = "PUT", .body = "old"}).status, 404);

    const Json second = File("InitiateFileUploads", R"("FileNames":["PlayerData"])");
    const std::string upload = second["data"]["UploadDetails"][0]["UploadUrl"].AsString();
    const std::string text = "{\n    \"lastOpenedLevel\": 12,\n    \"name\": \"Zoë\"\n}";
    EXPECT_EQ(Send({.url = upload, .method = "PUT", .body = text}).status, 201);
    EXPECT_EQ(Send({.url = upload, .method = "PUT", .body = "again"}).status, 409);
    EXPECT_EQ(ErrorCode(File("FinalizeFileUploads", R"("FileNames":["PlayerData"],"ProfileVersion":7)")), 1352);
    const Json finished = File("FinalizeFileUploads", R"("FileNames":["PlayerData"],"ProfileVersion":0)");
    EXPECT_EQ(finished["data"]["ProfileVersion"].AsInt(), 1);

    // Kept across a restart; the address signed before it is not.
    Restart();
    Login();
    const Json files = File("GetFiles", "")["data"]["Metadata"];
    ASSERT_TRUE(files.Contains("PlayerData"));
    EXPECT_EQ(files["PlayerData"]["Size"].AsInt(), static_cast<int>(text.size()));
    const std::string download = files["PlayerData"]["DownloadUrl"].AsString();
    EXPECT_EQ(Get(download).body, text);
    // Another last letter of the signature, whatever that letter was.
    const char forged = download.back() == '0' ? '1' : '0';
    EXPECT_EQ(Get(download.substr(0, download.size() - 1) + forged).status, 403);
    clock.Shift(2 * 3600.0);
    EXPECT_EQ(Get(download).status, 403);
}

TEST_F(CloudStandIn, AFileOfAnyNameComesBackFromItsAddress) {
    Login();
    const std::vector<std::string> names{"saves/PlayerData", "a//b/", "/lead", "50% off?&sig=x", "Zoë's #1", "..."};
    for (const std::string& name : names) {
        const std::string fileNames = fmt::format(R"("FileNames":[{}])", Json(name).ToString());
        const Json started = File("InitiateFileUploads", fileNames);
        ASSERT_TRUE(started["data"].IsObject()) << name << " " << started.ToString();
        const std::string upload = started["data"]["UploadDetails"][0]["UploadUrl"].AsString();
        EXPECT_EQ(Send({.url = upload, .method = "PUT", .body = "held by " + name}).status, 201) << name;
        EXPECT_TRUE(File("FinalizeFileUploads", fileNames)["data"].IsObject()) << name;
    }
    const Json files = File("GetFiles", "")["data"]["Metadata"];
    EXPECT_EQ(files.Size(), names.size());
    for (const std::string& name : names) {
        const HttpResponse download = Get(files[name]["DownloadUrl"].AsString());
        EXPECT_EQ(download.status, 200) << name;
        EXPECT_EQ(download.body, "held by " + name);
    }
}

TEST_F(CloudStandIn, UserDataAndStatisticsBelongToTheirPlayer) {
    Login();
    EXPECT_EQ(
        Client("UpdateUserData", R"({"Data":{"lastOpenedLevel":"12","gone":"x"}})")["data"]["DataVersion"].AsInt(), 1);
    Client("UpdateUserData", R"({"Data":{"gone":null}})");
    const Json data = Client("GetUserData", R"({"Keys":["lastOpenedLevel","gone"]})")["data"];
    EXPECT_EQ(data["Data"]["lastOpenedLevel"]["Value"].AsString(), "12");
    EXPECT_FALSE(data["Data"].Contains("gone"));
    EXPECT_EQ(data["DataVersion"].AsInt(), 2);

    EXPECT_EQ(Client("UpdatePlayerStatistics", R"({"Statistics":[{"StatisticName":"Level","Value":13}]})")["data"],
              Json::Object());
    EXPECT_EQ(Client("GetPlayerStatistics", "{}")["data"]["Statistics"][0]["Value"].AsInt(), 13);
    standIns->server.SetMode("cloud", "nostatistics");
    EXPECT_EQ(ErrorCode(Client("UpdatePlayerStatistics", R"({"Statistics":[{"StatisticName":"Level","Value":14}]})")),
              1082);
}

TEST_F(CloudStandIn, FacebookFriendsShowWithTheirLevels) {
    Login();
    Client("UpdatePlayerStatistics", R"({"Statistics":[{"StatisticName":"Level","Value":10}]})");
    const Json friends = Client("GetFriendsList", R"({"ExternalPlatformFriends":"Facebook"})")["data"]["Friends"];
    ASSERT_EQ(friends.Size(), FacebookFriends().size());
    EXPECT_EQ(friends[0]["FacebookInfo"]["FacebookId"].AsString(), FacebookFriends()[0].id);
    EXPECT_EQ(Client("GetFriendsList", R"({"IncludeFacebookFriends":true})")["data"]["Friends"].Size(), friends.Size());
    EXPECT_EQ(Client("GetFriendsList", R"({"ExternalPlatformFriends":"Steam"})")["data"]["Friends"].Size(), 0u);

    const Json board =
        Client("GetFriendLeaderboard", R"({"StatisticName":"Level","StartPosition":0,"MaxResultsCount":100,)"
                                       R"("ExternalPlatformFriends":"Facebook"})")["data"]["Leaderboard"];
    ASSERT_EQ(board.Size(), friends.Size() + 1);
    for (size_t place = 0; place < board.Size(); ++place) {
        EXPECT_EQ(board[place]["Position"].AsInt(), static_cast<int>(place));
        if (place > 0) EXPECT_GE(board[place - 1]["StatValue"].AsInt(), board[place]["StatValue"].AsInt());
    }
}

TEST_F(CloudStandIn, DeletingThePlayerLeavesANewAccountToMake) {
    Login();
    Client("UpdateUserData", R"({"Data":{"lastOpenedLevel":"3"}})");
    const Json other = Client("ExecuteCloudScript", R"({"FunctionName":"other"})")["data"];
    EXPECT_EQ(other["Error"]["Error"].AsString(), "CloudScriptNotFound");

    const Json deleted =
        Client("ExecuteCloudScript", R"({"FunctionName":"deletePlayer","GeneratePlayStreamEvent":true})")["data"];
    EXPECT_FALSE(deleted["FunctionResult"]["messageValue"].AsString().empty());
    EXPECT_EQ(ErrorCode(Client("GetUserData", "{}")), 1100);
    EXPECT_EQ(Login()["data"]["NewlyCreated"], Json(true));
    EXPECT_EQ(Client("GetUserData", "{}")["data"]["Data"].Size(), 0u);
}

TEST_F(CloudStandIn, EveryBadRequestGetsTheServicesErrorShape) {
    Login();
    const std::string title = Settings::GetString("cloud.titleId");
    struct Case {
        std::string call, body;
        int code;
    };
    const std::vector<Case> cases{
        {"/Client/LoginWithFacebook", "{", 1000},
        {"/Client/LoginWithFacebook", "[1]", 1000},
        {"/Client/LoginWithFacebook", R"({"AccessToken":"x"})", 1000},
        {"/Client/LoginWithFacebook", R"({"TitleId":"NOPE","AccessToken":"x"})", 1004},
        {"/Client/LoginWithFacebook", fmt::format(R"({{"TitleId":"{}","AccessToken":"forged"}})", title), 1013},
        {"/Client/LoginWithFacebook", fmt::format(R"({{"TitleId":"{}","AccessToken":7}})", title), 1000},
        {"/Client/LoginWithApple", fmt::format(R"({{"TitleId":"{}","IdentityToken":"a.b"}})", title), 1501},
        {"/Client/LoginWithApple", fmt::format(R"({{"TitleId":"{}"}})", title), 1000},
        {"/Client/UpdateUserData", R"({"Data":{"k":5}})", 1000},
        {"/Client/UpdateUserData", R"({"Data":"k"})", 1000},
        {"/Client/UpdateUserData",
         R"({"Data":{"a":"","b":"","c":"","d":"","e":"","f":"","g":"","h":"","i":"","j":"","k":""}})", 1147},
        {"/Client/UpdatePlayerStatistics", R"({"Statistics":[{"StatisticName":"Level","Value":1e12}]})", 1000},
        {"/Client/UpdatePlayerStatistics", R"({"Statistics":[{"StatisticName":"Level","Value":99999999999}]})", 1000},
        {"/Client/UpdatePlayerStatistics", R"({"Statistics":{}})", 1000},
        {"/Client/GetFriendLeaderboard", R"({"StatisticName":"Level"})", 1000},
        {"/Client/GetFriendLeaderboard", R"({"StatisticName":"Level","StartPosition":0,"MaxResultsCount":101})", 1000},
        {"/Client/ExecuteCloudScript", "{}", 1000},
        {"/Client/Nothing", "{}", 1071},
        {"/File/InitiateFileUploads", fmt::format(R"({{"Entity":{{"Id":"{}"}},"FileNames":[]}})", entity), 1000},
        {"/File/InitiateFileUploads", R"({"Entity":{"Id":"0123456789ABCDEF"},"FileNames":["PlayerData"]})", 1089},
        {"/File/InitiateFileUploads", fmt::format(R"({{"Entity":{{"Id":"{}"}},"FileNames":[".."]}})", entity), 1000},
        {"/File/GetFiles", R"({"Entity":"me"})", 1000},
        {"/File/GetFiles", "{\"Entity\":{\"Id\":\"\xff\xfe\"}}", 1000},
    };
    for (const Case& bad : cases) {
        const Json answer = Cloud(bad.call, bad.body, {{"X-Authorization", ticket}, {"X-EntityToken", entityToken}});
        EXPECT_EQ(ErrorCode(answer), bad.code) << bad.call << " " << bad.body;
        EXPECT_GE(answer["code"].AsInt(), 400) << bad.call << " " << bad.body;
        EXPECT_TRUE(answer["status"].IsString() && answer["errorMessage"].IsString()) << bad.body;
    }

    EXPECT_EQ(ErrorCode(Cloud("/Client/GetUserData", "{}")), 1074);
    const HttpResponse underOk = Send({.url = Settings::GetString("cloud.url") + "/Client/GetUserData",
                                       .method = "POST",
                                       .headers = {{"X-ReportErrorAsSuccess", "true"}},
                                       .body = "{}"});
    EXPECT_EQ(underOk.status, 200);
    EXPECT_EQ(ErrorCode(Json::Parse(underOk.body)), 1074);
    EXPECT_EQ(ErrorCode(Cloud("/Client/GetUserData", "{}", {{"X-Authorization", "made-up"}})), 1100);
    EXPECT_EQ(ErrorCode(Cloud("/File/GetFiles", "{}")), 1334);
    EXPECT_EQ(ErrorCode(Cloud("/File/GetFiles", "{}", {{"X-EntityToken", ticket}})), 1335);
    EXPECT_EQ(Send({.url = Settings::GetString("cloud.url") + "/blob/upload/%2e%2e%2fx", .method = "PUT"}).status, 400);
}

// A call that the service doesn't have is no call, whoever asks; what is refused before any call reads it, a body or
// a header too long, comes in the same form, which the vendor's clients read.
TEST_F(CloudStandIn, UnknownCallsAndOverlongRequestsGetTheServicesErrorShape) {
    Login();
    struct Case {
        std::string call, body, ticket;
        int status;
        std::string error;
        int code;
    };
    const std::vector<Case> cases{
        {"/Client/Nothing", "{}", "", 404, "NotFound", 1071},
        {"/Client/Nothing", "{", ticket, 404, "NotFound", 1071},
        {"/File/Nothing", "{}", "", 404, "NotFound", 1071},
        {"/Client/UpdateUserData", std::string(Server::MaxBodyBytes + 1, ' '), ticket, 413, "BodyTooLarge", 1068},
        {"/Client/GetUserData", "{}", std::string(Server::MaxHeaderBytes, 'x'), 431, "InvalidRequest", 1071},
    };
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.call + " " + std::to_string(refused.body.size()));
        const HttpResponse answer = Send({.url = Settings::GetString("cloud.url") + refused.call,
                                          .method = "POST",
                                          .headers = {{"X-Authorization", refused.ticket}},
                                          .body = refused.body});
        EXPECT_EQ(answer.status, refused.status) << answer.error;
        const Json body = Json::Parse(answer.body);
        EXPECT_EQ(body["code"].AsInt(), refused.status);
        EXPECT_EQ(body["error"].AsString(), refused.error);
        EXPECT_EQ(ErrorCode(body), refused.code);
        EXPECT_TRUE(body["status"].IsString() && body["errorMessage"].IsString()) << answer.body;
    }
}

// Nothing here holds the keys that an identity token is signed by, so none is taken: read unchecked, a made-up token
// would sign in as anyone.
TEST_F(CloudStandIn, AnAppleLoginIsRefusedWhateverItsToken) {
    const auto token = [&](std::string_view claims) {
        std::string payload = ToBase64(claims);
        while (payload.ends_with('=')) payload.pop_back();
        return fmt::format("eyJhbGciOiJSUzI1NiJ9.{}.c2lnbmF0dXJl", payload);
    };
    const std::string exp =
        std::to_string(std::chrono::floor<std::chrono::seconds>(clock.UtcNow()).time_since_epoch().count() + 600);
    const std::string claims = R"({"iss":"https://appleid.apple.com","sub":"001234.abc","exp":)" + exp + "}";
    for (const bool create : {true, false}) {
        const Json answer =
            Cloud("/Client/LoginWithApple", Json::Object({{"TitleId", Settings::GetString("cloud.titleId")},
                                                          {"IdentityToken", token(claims)},
                                                          {"CreateAccount", create}})
                                                .ToString());
        EXPECT_EQ(ErrorCode(answer), 1501) << create;
        EXPECT_EQ(answer["error"], Json("AppleNotEnabledForTitle"));
        EXPECT_FALSE(answer.Contains("data")) << answer.ToString();
    }
}

/// Foretells a 64-bit Mersenne twister from 312 of its outputs in a row, as anyone who sees them can.
class TwisterForecast {
public:
    explicit TwisterForecast(std::span<const std::uint64_t> seen) {
        for (const std::uint64_t output : seen.first(State)) state.push_back(Untemper(output));
    }

    std::uint64_t Next() {
        const size_t k = state.size() - State;
        const std::uint64_t joined = (state[k] & Upper) | (state[k + 1] & ~Upper);
        state.push_back(state[k + Shift] ^ (joined >> 1) ^ ((joined & 1) ? Matrix : 0));
        return Temper(state.back());
    }

    static constexpr size_t State = 312;

private:
    static constexpr size_t Shift = 156;
    static constexpr std::uint64_t Matrix = 0xB5026F5AA96619E9, Upper = ~std::uint64_t{0} << 31;
    static constexpr std::uint64_t D = 0x5555555555555555, B = 0x71D67FFFEDA60000, C = 0xFFF7EEE000000000;

    static std::uint64_t Temper(std::uint64_t y) {
        y ^= (y >> 29) & D;
        y ^= (y << 17) & B;
        y ^= (y << 37) & C;
        return y ^ (y >> 43);
    }

    static std::uint64_t Untemper(std::uint64_t y) {
        y ^= y >> 43;
        y ^= (y << 37) & C;
        std::uint64_t x = y;
        for (int round = 0; round < 4; ++round) x = y ^ ((x << 17) & B);
        y = x;
        for (int round = 0; round < 3; ++round) x = y ^ ((x >> 29) & D);
        return x;
    }

    std::vector<std::uint64_t> state;
};

// Upload addresses, tickets, entity tokens and the signing secret come from one source: if the first of them foretold
// the rest, a caller that starts an upload could forge the next player's ticket.
TEST_F(CloudStandIn, NoAddressOrTicketForetellsTheNext) {
    std::mt19937_64 twister(12345);
    std::vector<std::uint64_t> drawn(TwisterForecast::State + 8);
    std::ranges::generate(drawn, twister);
    TwisterForecast check(drawn);
    for (size_t index = TwisterForecast::State; index < drawn.size(); ++index) {
        ASSERT_EQ(check.Next(), drawn[index]) << "the forecast itself is wrong";
    }

    Login();
    Json names = Json::Array();
    for (int file = 0; file < 200; ++file) names.Add(fmt::format("part{}", file));
    const Json started = File("InitiateFileUploads", "\"FileNames\":" + names.ToString());
    std::vector<std::uint64_t> seen;
    for (const Json& upload : started["data"]["UploadDetails"].Items()) {
        const std::string url = upload["UploadUrl"].AsString();
        const std::string slot = url.substr(url.rfind('/') + 1);
        ASSERT_EQ(slot.size(), 32u) << url;
        for (const size_t half : {0, 16}) seen.push_back(std::stoull(slot.substr(half, 16), nullptr, 16));
    }
    ASSERT_EQ(seen.size(), 400u);
    TwisterForecast forecast(seen);
    int foretold = 0;
    for (size_t index = TwisterForecast::State; index < seen.size(); ++index)
        foretold += forecast.Next() == seen[index];
    EXPECT_EQ(foretold, 0) << "of " << seen.size() - TwisterForecast::State << " upload addresses";
    std::ranges::sort(seen);
    EXPECT_EQ(std::ranges::adjacent_find(seen), seen.end());
}

TEST_F(CloudStandIn, TokensStayOutOfTheRequestLog) {
    const std::string token = FacebookToken();
    Cloud("/Client/LoginWithFacebook", fmt::format(R"({{"TitleId":"x","AccessToken":"{}"}})", token));
    Get(Settings::GetString("facebook.graphUrl") + "/me?access_token=" + token);
    Cloud("/Client/LoginWithApple", "{not json " + token);
    const std::vector<ServedRequest> served = standIns->server.TakeRequests();
    ASSERT_GE(served.size(), 4u);
    for (const ServedRequest& request : served) {
        EXPECT_EQ(request.target.find(token), std::string::npos) << request.target;
        EXPECT_EQ(request.body.find(token), std::string::npos) << request.body;
    }
    EXPECT_NE(served.back().target.find("LoginWithApple"), std::string::npos);
}

TEST_F(CloudStandIn, ADamagedRecordIsSetAsideAndTheServiceGoesOn) {
    standIns.reset();
    Files::Write(Paths::UserData() / "stand_in_cloud.sqlite", std::string(4096, '\x5a'));
    Restart();
    EXPECT_EQ(Logged("stand_in_cloud.sqlite"), 1);
    EXPECT_EQ(Login()["code"].AsInt(), 200);
    EXPECT_EQ(Client("GetFriendsList", "{}")["data"]["Friends"].Size(), FacebookFriends().size());
}

TEST_F(CloudStandIn, ALogThatCannotBeReadIsSetAsideAloneAndThePlayerIsKept) {
    const std::string player = Login()["data"]["PlayFabId"].AsString();
    for (const char* log : {"stand_in_cloud.sqlite-wal", "stand_in_cloud.sqlite-shm"}) {
        for (const bool isFolder : {false, true}) {
            standIns.reset();
            const std::filesystem::path file = Paths::UserData() / log;
            std::optional<Unreadable> unreadable;
            if (isFolder) {
                std::filesystem::create_directory(file);
            } else {
                Files::Write(file, "what a killed run left");
                unreadable.emplace(file);
            }
            Restart();
            const Json again = Login();
            EXPECT_EQ(again["data"]["NewlyCreated"], Json(false)) << log;
            EXPECT_EQ(again["data"]["PlayFabId"].AsString(), player) << log;
            EXPECT_FALSE(std::filesystem::exists(Paths::UserData() / "stand_in_cloud.sqlite.damaged")) << log;
            EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged")) << log;
            std::filesystem::remove_all(file.string() + ".damaged");
        }
    }
    EXPECT_EQ(Logged("cannot be read; set aside as"), 4);
}

}  // namespace
}  // namespace glimmer::standins
