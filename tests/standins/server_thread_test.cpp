#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/net/http.h"
#include "platform/net/tls_identity.h"
#include "platform/storage/crypto.h"
#include "platform/text/strings.h"
#include "standins/game_server/backend.h"
#include "standins/game_server/facebook.h"
#include "standins/server.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

using standins::Reply;
using standins::Request;
using standins::Server;
using namespace std::chrono_literals;

int PortOf(const std::string& address) {
    return Parse<int>(address.substr(address.rfind(':') + 1));
}

/// Opens a client's WebSocket to `target` and does its handshake.
void OpenWebSocket(boost::beast::websocket::stream<boost::asio::ip::tcp::socket>& socket, const std::string& address,
                   const std::string& target) {
    namespace asio = boost::asio;
    asio::connect(
        socket.next_layer(),
        asio::ip::tcp::resolver(socket.get_executor()).resolve(Server::Address, std::to_string(PortOf(address))));
    socket.handshake(Server::Address, target);
}

/// A connection by hand, for what a client library would not send; a read gives up after five seconds.
class RawConnection {
public:
    explicit RawConnection(const std::string& address) : descriptor(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(PortOf(address)))};
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const timeval bound{.tv_sec = 5, .tv_usec = 0};
        setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
        connected = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
    }
    ~RawConnection() { ::close(descriptor); }

    void Send(std::string_view bytes) { ::send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    /// What came before the server closed the connection, or nothing if it still held it open.
    std::optional<std::string> UntilClosed() {
        for (std::string received;;) {
            std::array<char, 4096> chunk;
            const ssize_t size = ::recv(descriptor, chunk.data(), chunk.size(), 0);
            if (size == 0 || (size < 0 && errno == ECONNRESET)) return received;
            if (size < 0) return std::nullopt;
            received.append(chunk.data(), size);
        }
    }

    /// What came until `text` did, or nothing if it never came.
    std::optional<std::string> Until(std::string_view text) {
        for (std::string received; !Contains(received, text);) {
            std::array<char, 4096> chunk;
            const ssize_t size = ::recv(descriptor, chunk.data(), chunk.size(), 0);
            if (size <= 0) return std::nullopt;
            received.append(chunk.data(), size);
            if (Contains(received, text)) return received;
        }
        return std::nullopt;
    }

    const int descriptor;
    bool connected = false;
};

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

// The frame refuses a request line or header over its limit with a status, not a reset, and answers on.
TEST_F(StandInServer, AnOverlongRequestLineOrHeaderIsAnswered414Or431) {
    const std::string echo = server.ServeHttp("echo", [](const Request& request) { return Reply{200, request.path}; });
    struct Case {
        size_t targetBytes, headerBytes;
        int status;
    };
    for (const Case& sent : {Case{10, 0, 200}, Case{3000, 3000, 200}, Case{9000, 0, 414}, Case{10, 9000, 431},
                             Case{7000, 2000, 414}, Case{10, 64000, 431}}) {
        SCOPED_TRACE(fmt::format("{} {}", sent.targetBytes, sent.headerBytes));
        HttpRequest request{.url = echo + "/" + std::string(sent.targetBytes, 't')};
        if (sent.headerBytes > 0) request.headers = {{"X-Long", std::string(sent.headerBytes, 'h')}};
        const HttpResponse answer = Http::SendBlocking(request);
        EXPECT_EQ(answer.status, sent.status) << answer.error;
        if (sent.status != 200) EXPECT_TRUE(Contains(answer.body, "at most 8192 bytes")) << answer.body;
    }
    std::vector<int> logged;
    for (const auto& served : server.TakeRequests()) logged.push_back(served.status);
    EXPECT_EQ(logged, (std::vector<int>{200, 200, 414, 431, 414, 431}));
}

// Whatever a program on this computer holds open, however slowly it sends and whether or not it reads, it is let go in
// the end; a client that keeps asking, and a WebSocket that keeps itself alive by its pings, are kept.
TEST(StandInDeadlines, IdleAndSlowConnectionsAreLetGoAndLiveOnesKept) {
    Server server({.idleTimeout = 1000ms, .requestTimeout = 400ms, .handshakeTimeout = 400ms});
    const std::string plain = server.ServeHttp(
        "echo", [](const Request& request) { return Reply{200, "answer to " + request.path}; }, {},
        Server::Thread::Shared,
        {.open = [](const Request&, std::shared_ptr<standins::SocketPeer>) { return standins::Admission(); },
         .text = [](const std::shared_ptr<standins::SocketPeer>& peer,
                    std::string text) { peer->Send("echo " + text); },
         .closed = [](const std::shared_ptr<standins::SocketPeer>&) {}});
    const Server::Addresses secure = server.ServeHttpAndHttps(
        "secure", [](const Request&) { return Reply{200, "secret"}; }, TlsIdentity::MakeSelfSigned(Server::Address, 1));

    struct Case {
        const char* what;
        std::string address, sent;
    };
    for (const Case& held :
         {Case{"nothing sent", plain, ""}, Case{"half a request line", plain, "GET /slo"},
          Case{"a header never ended", plain, "GET / HTTP/1.1\r\nHost: here\r\n"},
          Case{"a body short of its length", plain, "PUT / HTTP/1.1\r\nHost: here\r\nContent-Length: 10\r\n\r\nabc"},
          Case{"no TLS handshake", secure.https, ""},
          Case{"half a TLS greeting", secure.https, std::string("\x16\x03\x01\x02\x00\x01", 6)},
          Case{"idle once answered", plain, "GET /first HTTP/1.1\r\nHost: here\r\n\r\n"}}) {
        SCOPED_TRACE(held.what);
        RawConnection connection(held.address);
        ASSERT_TRUE(connection.connected);
        connection.Send(held.sent);
        const std::optional<std::string> received = connection.UntilClosed();
        ASSERT_TRUE(received) << "the connection was still held after five seconds";
        if (Contains(held.sent, "/first")) EXPECT_TRUE(Contains(*received, "answer to /first")) << *received;
    }

    // Asking again within the idle time keeps the connection, however long it lives.
    RawConnection asking(plain);
    for (int request = 0; request < 5; ++request) {
        std::this_thread::sleep_for(300ms);
        asking.Send(fmt::format("GET /{} HTTP/1.1\r\nHost: here\r\n\r\n", request));
        ASSERT_TRUE(asking.Until(fmt::format("answer to /{}", request))) << request;
    }

    // A WebSocket is not held to the deadlines of requests: it answers after more than two idle times.
    namespace asio = boost::asio;
    namespace websocket = boost::beast::websocket;
    asio::io_context io;
    websocket::stream<asio::ip::tcp::socket> socket(io);
    OpenWebSocket(socket, plain, "/ws");
    std::this_thread::sleep_for(2500ms);
    socket.write(asio::buffer(std::string("still here")));
    boost::beast::flat_buffer frame;
    socket.read(frame);
    EXPECT_EQ(boost::beast::buffers_to_string(frame.data()), "echo still here");

    // One that keeps sending and never reads what comes back is let go, before its answers fill the server's memory.
    websocket::stream<asio::ip::tcp::socket> deaf(io);
    deaf.next_layer().open(asio::ip::tcp::v4());
    deaf.next_layer().set_option(asio::socket_base::receive_buffer_size(4096));
    deaf.next_layer().connect({asio::ip::make_address(Server::Address), static_cast<unsigned short>(PortOf(plain))});
    deaf.handshake(Server::Address, "/ws");
    const std::string words(4000, 'w');
    boost::system::error_code cut;
    for (const auto giveUp = std::chrono::steady_clock::now() + 5s;
         !cut && std::chrono::steady_clock::now() < giveUp;) {
        deaf.write(asio::buffer(words), cut);
    }
    EXPECT_TRUE(cut) << "a peer that read nothing was held for five seconds";
}

// A listener that runs out of descriptors pauses and listens on: the connection that waited is answered once some are
// free, and so are new ones.
TEST_F(StandInServer, AListenerOutOfDescriptorsTakesItsConnectionsOnceSomeAreFree) {
    const std::string echo = server.ServeHttp("echo", [](const Request&) { return Reply{200, "here"}; });
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &original), 0);
    const auto open = std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
    rlimit low = original;
    low.rlim_cur = static_cast<rlim_t>(open + 32);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    // Every descriptor taken but one, which the client's socket takes: the server has none for the connection.
    std::vector<int> fillers;
    for (int filler; (filler = ::open("/dev/null", O_RDONLY)) >= 0;) fillers.push_back(filler);
    ::close(fillers.back());
    fillers.pop_back();
    std::optional<RawConnection> waiting(std::in_place, echo);
    const bool connected = waiting->connected;
    // Time for the listener to fail to take it, more than once.
    std::this_thread::sleep_for(300ms);
    for (const int filler : fillers) ::close(filler);
    setrlimit(RLIMIT_NOFILE, &original);
    ASSERT_TRUE(connected);

    waiting->Send("GET / HTTP/1.1\r\nHost: here\r\n\r\n");
    EXPECT_TRUE(waiting->Until("here")) << "the waiting connection was dropped";
    EXPECT_EQ(Http::SendBlocking({.url = echo + "/again"}).body, "here");
    EXPECT_EQ(Logged("echo could not take a connection"), 1) << Join(logLines, "\n");
}

// A refused handshake leaves nothing with the game server's sockets, however many come: the socket of a good token
// asking for another version of the protocol is answered 426 and forgotten. One that opens is kept until it ends.
TEST_F(StandInServer, ARefusedHandshakeLeavesNoSocketWithTheGameServer) {
    using namespace standins::game_server;
    TempFolder folder;
    const auto backend = std::make_shared<Backend>(
        clock, Options{.serverKey = "key", .tokenSeconds = 3600, .refreshSeconds = 7200}, folder.Path() / "server.db");
    Request signIn{.method = "POST", .path = "/v2/account/authenticate/device", .body = R"({"id":"device-0001-abc"})"};
    signIn.headers["authorization"] = "Basic " + ToBase64("key:");
    const std::string token = Json::Parse(AllRoutes().Answer(*backend, signIn).body)["token"].AsString();
    // Read on the backend's own thread, where the sockets are kept.
    const std::string address = server.ServeHttp(
        "gameserver",
        [backend](const Request& request) {
            if (request.path == "/sockets") return Reply{200, std::to_string(backend->realtime.SocketCount())};
            return AllRoutes().Answer(*backend, request);
        },
        {}, Server::Thread::Own, RealtimeSockets(backend));
    const auto sockets = [&] { return Http::SendBlocking({.url = address + "/sockets"}).body; };

    std::vector<std::unique_ptr<RawConnection>> refused;
    for (int attempt = 0; attempt < 20; ++attempt) {
        refused.push_back(std::make_unique<RawConnection>(address));
        refused.back()->Send(
            fmt::format("GET /ws?token={} HTTP/1.1\r\nHost: here\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 99\r\n\r\n",
                        token));
        ASSERT_TRUE(refused.back()->Until("HTTP/1.1 426")) << attempt;
    }
    EXPECT_EQ(sockets(), "0");
    EXPECT_TRUE(refused.back()->UntilClosed()) << "a refused connection was held for five seconds";

    namespace asio = boost::asio;
    namespace websocket = boost::beast::websocket;
    asio::io_context io;
    websocket::stream<asio::ip::tcp::socket> taken(io);
    OpenWebSocket(taken, address, "/ws?token=" + token);
    EXPECT_EQ(sockets(), "1");
    taken.close(websocket::close_code::normal);
    boost::system::error_code ended;
    boost::beast::flat_buffer rest;
    while (!ended) taken.read(rest, ended);
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    while (sockets() != "0" && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(sockets(), "0");
}

}  // namespace
}  // namespace glimmer
