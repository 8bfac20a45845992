#include "platform/net/http.h"
#include "standins/game_server/facebook.h"
#include "standins/server.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

using standins::Reply;
using standins::Request;
using standins::Server;

class StandInServer : public RuntimeTest {
protected:
    Server server{{.recordRequests = true}};
    const std::string graph = server.ServeHttp("graph", [](const Request& request) {
        if (request.path != "/me" || request.query.at("access_token") != "good") return Reply{400, "{}"};
        return Reply::Of(Json::Object({{"id", "42"}, {"name", "Ada"}}));
    });
};

// A service on a thread of its own may wait for one on the shared thread, as the game server waits for Facebook.
TEST_F(StandInServer, AServiceOnItsOwnThreadMayAskAnother) {
    const std::string asking = server.ServeHttp(
        "asking",
        [this](const Request& request) {
            const auto profile = standins::game_server::AskFacebookWhoseToken(graph, request.query.at("token"));
            std::string seen = request.headers.at("x-custom");
            for (const auto& [key, value] : request.parameters) seen += " " + key + "=" + value;
            Reply reply{200, (profile ? profile->name : "nobody") + " |" + seen};
            reply.loggedRequestBody = "hidden";
            return reply;
        },
        {}, Server::Thread::Own);
    const HttpResponse good = Http::SendBlocking(
        {.url = asking + "/?token=good&id=a&id=b&", .headers = {{"X-Custom", "yes"}}, .body = "secret"});
    EXPECT_EQ(good.body, "Ada |yes token=good id=a id=b");
    EXPECT_EQ(Http::SendBlocking({.url = asking + "/?token=bad", .headers = {{"X-Custom", "no"}}}).body,
              "nobody |no token=bad");

    std::vector<std::string> logged;
    for (const auto& served : server.TakeRequests()) logged.push_back(served.body);
    EXPECT_TRUE(std::ranges::count(logged, "hidden") == 2 && std::ranges::count(logged, "secret") == 0);
}

TEST_F(StandInServer, NobodyAnsweringIsNoProfile) {
    server.SetMode("graph", "hang");
    EXPECT_FALSE(standins::game_server::AskFacebookWhoseToken(graph, "good"));
    EXPECT_FALSE(standins::game_server::AskFacebookWhoseToken("https://graph.example", "good"));
    server.SetMode("graph", "garbage");
    EXPECT_FALSE(standins::game_server::AskFacebookWhoseToken(graph, "good"));
}

}  // namespace
}  // namespace glimmer
