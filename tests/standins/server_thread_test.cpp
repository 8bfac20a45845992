#include "platform/net/http.h"
#include "platform/text/strings.h"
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

// The game's clients are fuzzed through what a reshaped service sends; the handler still answers first.
TEST_F(StandInServer, AReshapedServiceSendsWhatTheReshaperMakesOfItsAnswer) {
    server.SetReshaper([](const std::string& name, Reply& reply) {
        reply.status = 418;
        reply.body = name + " said " + reply.body;
    });
    EXPECT_EQ(Http::SendBlocking({.url = graph + "/me?access_token=good"}).status, 200) << "asked out of its mode";
    server.SetMode("graph", "reshaped");
    const HttpResponse reshaped = Http::SendBlocking({.url = graph + "/me?access_token=good"});
    EXPECT_EQ(reshaped.status, 418);
    EXPECT_TRUE(reshaped.body.starts_with("graph said {") && Contains(reshaped.body, "Ada")) << reshaped.body;
    server.SetMode("graph", "ok");
    EXPECT_EQ(Http::SendBlocking({.url = graph + "/me?access_token=good"}).status, 200);
}

// A body over the limit is answered, not dropped, and the service answers on.
TEST_F(StandInServer, ABodyOverTheLimitIsAnswered413) {
    const std::string echo = server.ServeHttp(
        "echo", [](const Request& request) { return Reply{200, std::to_string(request.body.size())}; });
    struct Case {
        uint64_t size;
        int status;
    };
    for (const Case& sent : {Case{Server::MaxBodyBytes, 200}, Case{Server::MaxBodyBytes + 1, 413},
                             Case{uint64_t{8} << 20, 413}, Case{3, 200}}) {
        SCOPED_TRACE(sent.size);
        const HttpResponse answer = Http::SendBlocking(
            {.url = echo + "/put", .method = "PUT", .body = std::string(sent.size, 'x'), .timeoutSeconds = 10});
        EXPECT_EQ(answer.status, sent.status) << answer.error;
        if (sent.status == 200) EXPECT_EQ(answer.body, std::to_string(sent.size));
        if (sent.status == 413) EXPECT_EQ(answer.body, "A request body may hold at most 1048576 bytes");
    }
    std::vector<int> logged;
    for (const auto& served : server.TakeRequests()) logged.push_back(served.status);
    EXPECT_EQ(logged, (std::vector<int>{200, 413, 413, 200}));
}

}  // namespace
}  // namespace glimmer
