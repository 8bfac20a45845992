/*
 * Checks how players get a session: from a kept token, by device, through Facebook or with a test
 * account. The fake server hands out fresh tokens and records the requests, so the tests can tell
 * a reused session from a new sign-in by counting them. Sessions outlive a provider through the
 * secret store, while the device id is kept in the preferences. Each look at the requests empties
 * the list, so a count covers only what happened since the previous look.
 */
#include "online/startup/facebook_helper.h"
#include "online/startup/nakama_session_provider.h"
#include "online/startup/test_session_provider.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secrets.h"
#include "tests/support/game_server_fake.h"
#include "tests/support/runtime_test.h"

namespace glimmer::online {
namespace {

using standins::Reply;
using standins::Request;

class SessionsTest : public RuntimeTest {
protected:
    SessionsTest() {
        SignInsAnswer("POST /v2/account/authenticate/device", "device-user");
        SignInsAnswer("POST /v2/account/authenticate/email", "test-user");
    }
    // The Facebook client is static and one test fills it with functions that refer to its local
    // variables. Clearing it keeps a later test from calling them after those variables are gone.
    ~SessionsTest() override { FacebookHelper::Client = {}; }

    // The token is made when the request arrives, so its two hours run from the sign-in. The user
    // id in it shows which route produced a session.
    void SignInsAnswer(const std::string& route, const std::string& user) {
        fake.On(route, [user](const Request&) {
            const std::string token = GameServerFake::Token(user, user + "-name", Now() + 7200);
            return Reply::Of(Json::Object({{"token", token}, {"refresh_token", token}}));
        });
    }

    static int64_t Now() { return DateTime::UtcNow().ToUnixSeconds(); }

    // The result may be empty: a failed sign-in finishes the task without a session, so a caller
    // has to check before using it.
    std::optional<GameServerSession> Await(const SessionTask& task) {
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }));
        return task.Result();
    }

    std::vector<std::string> Targets() {
        std::vector<std::string> targets;
        for (const auto& request : fake.Requests()) targets.push_back(request.method + " " + request.target);
        return targets;
    }

    // Built in this order because the address needs the fake's port and the client needs the
    // address.
    GameServerFake fake;
    GameServerAddress address{.host = "127.0.0.1", .port = fake.port, .serverKey = "defaultkey"};
    std::shared_ptr<NakamaClientPair> client =
        std::make_shared<NakamaClientPair>(GameServerClient(address), GameServerClient(address), [] { return false; });
};

TEST_F(SessionsTest, AFirstRunSignsInByTheDeviceAndALaterOneReusesTheKeptToken) {
    {
        // The inner block drops the first provider before the second is created, which then has to
        // start from what was stored.
        const auto provider = NakamaSessionProvider::Create(client);
        const auto session = Await(provider->Session());
        ASSERT_TRUE(session);
        EXPECT_EQ(provider->CurrentUserId(), "device-user");
        // The generated id must be both the one stored and the one sent, as later sign-ins by
        // device can reach the same account only with the same id.
        const std::string deviceId = Preferences::GetString(NakamaSessionProvider::DeviceIdKey);
        EXPECT_EQ(deviceId.size(), 40u);
        const auto requests = fake.Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].body, R"({"id":")" + deviceId + R"("})");
        // The token belongs in the secret store alone. Neither it nor the device id may appear in
        // the log.
        EXPECT_EQ(Secrets::Get(NakamaSessionProvider::SessionKey), session->AuthToken());
        EXPECT_FALSE(Preferences::HasKey(NakamaSessionProvider::SessionKey)) << "never among the preferences";
        EXPECT_EQ(Logged(session->AuthToken()), 0);
        EXPECT_EQ(Logged(deviceId), 0);
    }
    // The second provider returns a session without a single request, so the kept token was
    // enough.
    const auto restarted = NakamaSessionProvider::Create(client);
    EXPECT_TRUE(Await(restarted->Session()));
    EXPECT_EQ(Targets(), std::vector<std::string>{});
    EXPECT_EQ(Logged("Session restored."), 1);
}

TEST_F(SessionsTest, AKeptTokenServesUntilTwoMinutesAfterItsExpiry) {
    // The two values lie on either side of the 120-second allowance: a token 60 seconds past its
    // expiry still serves user "old", while one 121 seconds past it leads to one sign-in by
    // device.
    for (const auto& [expiredSecondsAgo, signsIn] : {std::pair{60, false}, std::pair{121, true}}) {
        Secrets::Set(NakamaSessionProvider::SessionKey, GameServerFake::Token("old", "o", Now() - expiredSecondsAgo));
        const auto provider = NakamaSessionProvider::Create(client);
        const auto session = Await(provider->Session());
        EXPECT_EQ(session->UserId(), signsIn ? "device-user" : "old") << expiredSecondsAgo;
        EXPECT_EQ(Targets().size(), signsIn ? 1u : 0u);
    }
}

TEST_F(SessionsTest, AFailedSignInGivesNoSessionAndTheNextRequestTriesAgain) {
    fake.SetMode("fail");
    const auto provider = NakamaSessionProvider::Create(client);
    // A failure is given as an empty session plus a log line and is not thrown at the caller. It
    // is not remembered either: the next call makes a second request, hence two in all.
    EXPECT_FALSE(Await(provider->Session()));
    EXPECT_EQ(Logged("Caught (AuthenticateDeviceAsync()): (ApiResponseException : "), 1);
    fake.SetMode("ok");
    EXPECT_TRUE(Await(provider->Session()));
    EXPECT_EQ(Targets().size(), 2u);

    // Forcing a new session removes the kept token at once, before the sign-in has finished. The
    // Session() call that follows is served by the new session, so only one request is made.
    const auto sameTwice = provider->PrepareSessionForceAsync();
    EXPECT_EQ(Secrets::Get(NakamaSessionProvider::SessionKey), std::nullopt);
    Await(sameTwice);
    Await(provider->Session());
    EXPECT_EQ(Targets().size(), 1u) << "requests during a sign-in share it";
}

TEST_F(SessionsTest, AFacebookAccountTheServerLacksIsLinkedToTheDeviceAccount) {
    bool loggedIn = true;
    FacebookHelper::Client = {.isLoggedIn = [&] { return loggedIn; }, .accessToken = [] { return "FBTOKEN"; }};
    int facebookSignIns = 0;
    // The first attempt is answered with "not found" and later ones with a session, as a server
    // would do once the account has been linked.
    fake.On("POST /v2/account/authenticate/facebook", [&](const Request&) {
        if (facebookSignIns++ == 0)
            return Reply::Of(Json::Object({{"code", 5}, {"message", "User account not found."}}), 404);
        // The token carries the isFacebook entry, which the tokens of the device route lack. The
        // check on the final session can therefore tell which of the two accounts signed in.
        const std::string token =
            GameServerFake::Token("fb-user", "f", Now() + 7200, Json::Object({{"isFacebook", "true"}}));
        return Reply::Of(Json::Object({{"token", token}}));
    });
    fake.On("POST /v2/account/link/facebook", Json::Object());

    const auto provider = NakamaSessionProvider::Create(client);
    const auto session = Await(provider->Session());
    ASSERT_TRUE(session);
    EXPECT_TRUE(NakamaSessionProvider::IsFacebookAuthenticated(*session));
    // Taken once and kept, because a second call would find the list empty and both the order and
    // the first body are needed.
    const auto requests = fake.Requests();
    std::vector<std::string> order;
    for (const auto& request : requests) order.push_back(request.target);
    // Facebook sign-ins ask with create=false, so an unknown account is reported and not created.
    // The device account is then signed in and linked, and the last request fetches the session
    // through Facebook.
    EXPECT_EQ(order, (std::vector<std::string>{"/v2/account/authenticate/facebook?create=false&sync=true&",
                                               "/v2/account/authenticate/device?create=true&",
                                               "/v2/account/link/facebook?sync=true&",
                                               "/v2/account/authenticate/facebook?create=false&sync=true&"}));
    EXPECT_EQ(requests[0].body, R"({"token":"FBTOKEN","vars":{"isFacebook":"true"}})");
    EXPECT_EQ(Logged("Failed to authenticate (facebook). Trying to link account."), 1);
}

TEST_F(SessionsTest, AnInvalidDisplayNameIsRefusedWithoutAsking) {
    const auto provider = NakamaSessionProvider::Create(client);
    Await(provider->Session());
    // Discards the sign-in request, so the count of 0 below speaks for the name change alone.
    fake.Requests();
    const Task<bool> update = provider->UpdateDisplayNameAsync("ab");
    EXPECT_TRUE(RunUntil([&] { return update.IsDone(); }));
    EXPECT_FALSE(update.Result());
    EXPECT_EQ(Targets().size(), 0u);
    EXPECT_EQ(Logged("Invalid display name: 'ab'"), 1);
}

TEST_F(SessionsTest, TheTestAccountSignsInByMailOnceForAllWhoAsk) {
    const auto provider = TestSessionProvider::Create(client, "tester@glimmerdrop.example", "qwertyuiopasd");
    // Both tasks are started before either is awaited, so the second call arrives while the first
    // sign-in is under way and must join it. One request serves both.
    const SessionTask first = provider->Session();
    const SessionTask second = provider->Session();
    EXPECT_EQ(Await(first)->UserId(), "test-user");
    EXPECT_EQ(Await(second)->UserId(), "test-user");
    auto requests = fake.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/v2/account/authenticate/email?create=true&");
    EXPECT_EQ(requests[0].body, R"({"email":"tester@glimmerdrop.example","password":"qwertyuiopasd"})");
    EXPECT_EQ(provider->DeviceId(), "TEST_Android");
    // The password has to be in the request body but must not reach the log.
    EXPECT_EQ(Logged("qwertyuiopasd"), 0);

    // A finished sign-in is reused without a request until ClearSession drops it; the next call
    // then signs in once more.
    Await(provider->Session());
    EXPECT_EQ(Targets().size(), 0u);
    provider->ClearSession();
    Await(provider->Session());
    EXPECT_EQ(Targets().size(), 1u);
}

}  // namespace
}  // namespace glimmer::online
