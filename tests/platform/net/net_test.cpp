#include "platform/net/http.h"
#include "platform/net/network.h"
#include "platform/net/udp_socket.h"
#include "standins/server.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

using standins::Reply;
using standins::Request;

class Net : public RuntimeTest {
protected:
    // Holds every request to the one-frame rule: it is not done on return from Send, and one step
    // must be enough to finish it.
    HttpResponse Fetch(HttpRequest request) {
        const Task<HttpResponse> task = Http::Send(std::move(request));
        EXPECT_FALSE(task.IsDone());
        Step();
        return task.Result();
    }

    // Must stay above `url`, whose initializer already calls the server.
    standins::Server server{{.recordRequests = true}};
    const std::string url = server.ServeHttp("echo", [](const Request& request) {
        if (request.path != "/echo") return Reply::NotFound();
        return Reply{200, request.method + request.body + (request.query.empty() ? "" : request.query.at("q"))};
    });
};

TEST_F(Net, AnswersComeOnTheNextFrameInRequestOrder) {
    // Unless encoded, the & would end the value of q after "a".
    EXPECT_EQ(Fetch({url + "/echo?q=" + UrlEncode("a&b =ü")}).body, "GETa&b =ü");
    EXPECT_EQ(Fetch({.url = url + "/echo", .method = "POST", .body = "!"}).body, "POST!");
    EXPECT_TRUE(Fetch({url + "/echo", "HEAD"}).IsSuccess());

    // Drops the requests recorded so far, so that the order below holds just these three.
    server.TakeRequests();
    for (const char* path : {"/c", "/a", "/b"}) Http::Send({url + path});
    Step();
    std::string order;
    for (const auto& request : server.TakeRequests()) order += request.target;
    EXPECT_EQ(order, "/c/a/b");
}

TEST_F(Net, EachFailureIsToldApart) {
    const HttpResponse missing = Fetch({url + "/other"});
    EXPECT_TRUE(missing.IsHttpError());
    EXPECT_EQ(missing.body, "Not found");
    // The reply "GET" has three bytes, one more than allowed, and so the whole request fails
    // rather than being cut short.
    EXPECT_TRUE(Fetch({.url = url + "/echo", .maxBytes = 2}).IsNetworkError());
    EXPECT_TRUE(Fetch({"file:///etc/passwd"}).IsNetworkError());

    // The server still runs; the reported status alone makes both ways of sending fail.
    Network::SetStatus(Reachability::NotReachable);
    EXPECT_TRUE(Fetch({url + "/echo"}).IsNetworkError());
    EXPECT_TRUE(Http::SendBlocking({url + "/echo"}).IsNetworkError());
}

TEST_F(Net, AHangingServerTimesOutOnTheGamesClock) {
    server.SetMode("echo", "hang");
    const Task<HttpResponse> task = Http::Send({.url = url + "/echo", .timeoutSeconds = 25});
    // 24 s is just inside the limit of 25, and the two seconds after it go past. The blocking call
    // below gets a limit of 1 because no stepped time can run it out.
    RunFor(24);
    EXPECT_FALSE(task.IsDone());
    RunFor(2);
    EXPECT_TRUE(task.Result().timedOut);
    EXPECT_TRUE(Http::SendBlocking({.url = url + "/echo", .timeoutSeconds = 1}).timedOut);

    server.SetMode("echo", "ok");
    EXPECT_EQ(Http::SendBlocking({url + "/echo"}).body, "GET");
}

TEST_F(Net, ADatagramIsAnsweredAndClosingEndsTheWait) {
    const int port =
        server.ServeUdp("twice", [](std::string_view text) { return std::string(text) + std::string(text); });
    UdpSocket socket;
    socket.Send("127.0.0.1", port, "ab");
    const Task<std::string> answer = socket.Receive();
    Step();
    EXPECT_EQ(answer.Result(), "abab");

    // Nothing was sent for this second wait, so only Close can end it, and the step delivers that
    // end as an error.
    const Task<std::string> never = socket.Receive();
    socket.Close();
    Step();
    EXPECT_THROW(never.Result(), NetworkError);
}

}  // namespace
}  // namespace glimmer
