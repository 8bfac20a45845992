#include "standins/facebook_server.h"

#include "platform/graphics/bitmap.h"
#include "platform/storage/crypto.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "tests/standins/stand_in_test.h"

namespace glimmer::standins {
namespace {

class FacebookStandIn : public StandInTest {
protected:
    std::string Graph(std::string_view path) { return Settings::GetString("facebook.graphUrl") + std::string(path); }
};

TEST_F(FacebookStandIn, TheLoginPageEndsOnTheAppsAddressWithATokenOrARefusal) {
    const Json page = Json::Parse(OpenLoginPage(LoginPage()).body);
    EXPECT_EQ(page["name"].AsString(), FacebookOwner().name);

    const Json refused = Json::Parse(OpenLoginPage(LoginPage(), "deny").body);
    EXPECT_EQ(refused["location"].AsString(),
              "fbglimmerdrop://authorize/?error=access_denied&error_code=200&error_description=Permissions+error"
              "&error_reason=user_denied&state=s1");

    const std::string token = FacebookToken();
    EXPECT_GT(token.size(), 100u);
    const Json me = Json::Parse(Get(Graph("/v13.0/me?fields=id,name,email&access_token=" + token)).body);
    EXPECT_EQ(me["id"].AsString(), FacebookOwner().id);
    EXPECT_EQ(me["email"].AsString(), FacebookOwner().email);

    // A token is kept on the disk, and lasts its sixty days.
    Restart();
    EXPECT_EQ(Json::Parse(Get(Graph("/me?access_token=" + token)).body)["id"].AsString(), FacebookOwner().id);
    clock.Shift(61 * 86400.0);
    const HttpResponse expired = Get(Graph("/me?access_token=" + token));
    EXPECT_EQ(expired.status, 400);
    EXPECT_EQ(Json::Parse(expired.body)["error"]["code"].AsInt(), 190);
}

TEST_F(FacebookStandIn, ATokenGoesOnlyToTheAppsOwnSchemeOrThisComputer) {
    for (const char* redirect : {"https://elsewhere.example/", "fbother://authorize/", "javascript:alert(1)",
                                 "http://127.0.0.1.elsewhere.example/"}) {
        const HttpResponse page = OpenLoginPage(LoginPage(redirect), "allow");
        EXPECT_EQ(page.status, 400) << redirect;
        EXPECT_EQ(Json::Parse(page.body)["error"]["code"].AsInt(), 191) << redirect;
    }
    EXPECT_EQ(OpenLoginPage(LoginPage("http://127.0.0.1:5000/done"), "allow").status, 200);
    EXPECT_EQ(OpenLoginPage(LoginPage(), "maybe").status, 400);
}

// Any program on this computer can reach the page; only the game, which was handed the secret in memory, gets a login.
TEST_F(FacebookStandIn, TheLoginPageServesOnlyTheHolderOfThisRunsSecret) {
    const std::string secret = Settings::GetString("facebook.loginSecret");
    ASSERT_GE(secret.size(), 32u);
    for (const std::string& given : {std::string(), std::string("wrong"), secret.substr(1), secret + "0"}) {
        for (const char* method : {"GET", "POST"}) {
            SCOPED_TRACE(std::string(method) + " with \"" + given + "\"");
            std::vector<std::pair<std::string, std::string>> headers;
            if (!given.empty()) headers.emplace_back("X-Login-Secret", given);
            const HttpResponse refused =
                Send({.url = LoginPage(), .method = method, .headers = headers, .body = "decision=allow"});
            EXPECT_EQ(refused.status, 403);
            const Json answer = Json::Parse(refused.body);
            EXPECT_EQ(answer["error"]["code"].AsInt(), 10);
            EXPECT_FALSE(answer.Contains("location") || answer.Contains("name")) << refused.body;
        }
    }
    EXPECT_FALSE(FacebookToken().empty());

    // A new secret at every start, and none on the disk.
    Restart();
    const std::string next = Settings::GetString("facebook.loginSecret");
    EXPECT_NE(next, secret);
    EXPECT_EQ(Send({.url = LoginPage(), .method = "POST", .headers = {{"X-Login-Secret", secret}}}).status, 403);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(userFolder.Path())) {
        if (!entry.is_regular_file()) continue;
        const std::string bytes = Files::Read(entry.path());
        EXPECT_EQ(bytes.find(secret), std::string::npos) << entry.path();
        EXPECT_EQ(bytes.find(next), std::string::npos) << entry.path();
    }
}

TEST_F(FacebookStandIn, FriendsComeWithPicturesOfOurOwnArt) {
    const std::string token = FacebookToken();
    const Json friends =
        Json::Parse(Get(Graph("/v13.0/me/friends?fields=picture.width(100).height(100)&access_token=" + token)).body);
    ASSERT_EQ(friends["data"].Size(), FacebookFriends().size());
    EXPECT_FALSE(friends["paging"]["cursors"]["after"].AsString().empty());
    EXPECT_FALSE(friends["paging"].Contains("next"));
    for (const Json& entry : friends["data"].Items()) {
        const HttpResponse png = Get(entry["picture"]["data"]["url"].AsString());
        ASSERT_TRUE(png.IsSuccess()) << entry["id"].AsString();
        EXPECT_EQ(Bitmap::Decode(png.body, "PNG").size, Vec2i(100, 100));
    }
    EXPECT_EQ(Get(Graph("/me/friends?access_token=nobody")).status, 400);

    // The picture edge redirects, and the client follows.
    const HttpResponse mine = Get(Graph("/v13.0/" + FacebookOwner().id + "/picture?type=normal"));
    EXPECT_EQ(Bitmap::Decode(mine.body, "PNG").size, Vec2i(100, 100));
    const Json described =
        Json::Parse(Get(Graph("/" + FacebookOwner().id + "/picture?type=large&redirect=false")).body);
    EXPECT_EQ(described["data"]["width"].AsInt(), 200);
    EXPECT_EQ(Get(Graph("/v13.0/123/picture")).status, 400);
    EXPECT_EQ(Get(Graph("/pictures/..%2f..%2fetc%2fpasswd")).status, 404);
}

TEST_F(FacebookStandIn, RevokingEndsEveryTokenOfTheApp) {
    const std::string first = FacebookToken(), second = FacebookToken();
    const HttpResponse revoked =
        Send({.url = Graph("/v13.0/me/permissions?access_token=" + first), .method = "DELETE"});
    EXPECT_EQ(Json::Parse(revoked.body)["success"], Json(true));
    EXPECT_EQ(Get(Graph("/me?access_token=" + second)).status, 400);
    EXPECT_TRUE(Get(Graph("/me?access_token=" + FacebookToken())).IsSuccess());
}

TEST_F(FacebookStandIn, TheGameServerKnowsATokenByAskingGraph) {
    const Json pair = Json::Parse(standIns->RemoteValues()["nakamaModuleDataPair"].AsString());
    const std::string server = fmt::format("http://{}:{}", Server::Address, pair["production"]["port"].AsInt());
    const auto authenticate = [&](const std::string& token) {
        return Send(
            {.url = server + "/v2/account/authenticate/facebook?create=true&sync=true",
             .method = "POST",
             .headers = {{"Authorization", "Basic " + ToBase64("defaultkey:")}, {"Content-Type", "application/json"}},
             .body = Json::Object({{"token", token}}).ToString()});
    };
    EXPECT_TRUE(authenticate(FacebookToken()).IsSuccess());
    EXPECT_EQ(authenticate("forged").status, 401);
}

TEST_F(FacebookStandIn, ADamagedRecordIsSetAsideAndTheServiceGoesOn) {
    const std::string token = FacebookToken();
    standIns.reset();
    Files::Write(Paths::UserData() / "stand_in_facebook.sqlite", "not a database at all, but long enough to be read");
    Restart();
    EXPECT_EQ(Logged("stand_in_facebook.sqlite"), 1);
    EXPECT_EQ(Get(Graph("/me?access_token=" + token)).status, 400);
    EXPECT_TRUE(Get(Graph("/me?access_token=" + FacebookToken())).IsSuccess());
}

TEST_F(FacebookStandIn, TheTestCertificateIsTrustedOnlyThroughTheSetting) {
    EXPECT_TRUE(Get(Graph("/v13.0/me?access_token=x")).IsHttpError());
    Restart();  // on new ports, so that no trusted connection is reused
    Settings::Override("tls.trustFile", "");
    const HttpResponse untrusted = Get(Graph("/v13.0/me?access_token=x"));
    EXPECT_TRUE(untrusted.IsNetworkError());
    EXPECT_NE(untrusted.error.find("certificate"), std::string::npos) << untrusted.error;
}

}  // namespace
}  // namespace glimmer::standins
