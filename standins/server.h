#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/tls_identity.h"
#include "platform/text/json_value.h"

namespace glimmer::standins {

struct Request {
    std::string method;
    /// As sent, and taken apart and decoded.
    std::string target, path;
    std::map<std::string, std::string> query;
    /// Every pair of the query in order, so that a key may repeat.
    std::vector<std::pair<std::string, std::string>> parameters;
    /// By lower-case name.
    std::map<std::string, std::string> headers;
    std::string body;
    /// "ok", or one of the service's own modes.
    std::string mode;
    bool overTls = false;
};

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
    std::vector<std::pair<std::string, std::string>> headers;
    /// What the request log keeps of the request's body, when it must not keep a secret such as a password.
    std::optional<std::string> loggedRequestBody;
    /// The same for the request's target, when its query holds a secret such as a token.
    std::optional<std::string> loggedTarget;

    static Reply Of(const Json& body, int status = 200) { return {status, body.ToString(), "application/json"}; }
    static Reply Redirect(std::string location) { return {302, {}, "text/plain", {{"Location", std::move(location)}}}; }
    static Reply NotFound() { return {404, "Not found", "text/plain"}; }
    /// Says "102 Processing" and then nothing more.
    static Reply Hang() { return {102, {}, {}}; }
};

/// One live WebSocket connection as a service sees it. Its calls are safe from any thread.
class SocketPeer {
public:
    virtual ~SocketPeer() = default;
    /// Unique among the connections of one server.
    virtual uint64_t Id() const = 0;
    /// Queues a text frame; nothing once the connection is gone.
    virtual void Send(std::string text) = 0;
    /// Ends the connection; `closed` follows.
    virtual void Close() = 0;
};

/// What a service says to a WebSocket upgrade, before the handshake.
struct Admission {
    /// Refuses the connection with this answer.
    std::optional<Reply> refusal;
    /// Takes the connection once its handshake has succeeded, before its first frame. A handshake that fails drops it
    /// unrun, so that nothing is kept of a connection that never opened.
    std::function<void()> admit;

    static Admission Refuse(Reply reply) { return {.refusal = std::move(reply)}; }
};

/// What a service does with WebSocket upgrades to its port. Every call runs where the service's HTTP handler runs, so
/// that one thread owns the service's state.
struct SocketHandler {
    /// Asked with the upgrade request, before the handshake.
    std::function<Admission(const Request&, std::shared_ptr<SocketPeer>)> open;
    /// Each text frame, in order.
    std::function<void(const std::shared_ptr<SocketPeer>&, std::string text)> text;
    /// Once, when a connection that was admitted has ended, whichever side ended it.
    std::function<void(const std::shared_ptr<SocketPeer>&)> closed;
    /// A longer frame ends the connection.
    size_t maxFrameBytes = 4096;
};

struct ServedRequest {
    std::string method, target, body;
    int status = 0;
};

/// The frame that the stand-ins live in: a loopback port for each service, and one thread on which all handlers run.
/// Every service can be put in the modes "ok", "fail", "hang" and "garbage"; its handler sees only the first. A
/// WebSocket connection in those modes is cut at its next frame, leaves its frames unanswered, or answers them with
/// noise. In the mode "reshaped" a service answers as in "ok", and then the reshaper, if one is set, changes each reply
/// and each frame the service sends, as a fuzzer of the game's clients wants.
class Server {
public:
    struct Options {
        /// Services take ports from here upward. With 0 the system chooses.
        int firstPort = 0;
        bool recordRequests = false;
        /// How long a connection is held with no request begun; a WebSocket keeps itself alive by its pings instead.
        std::chrono::milliseconds idleTimeout{std::chrono::seconds(60)};
        /// How long a request has to arrive whole once its first byte has come, and its answer to leave.
        std::chrono::milliseconds requestTimeout{std::chrono::seconds(10)};
        /// How long a TLS handshake may take.
        std::chrono::milliseconds handshakeTimeout{std::chrono::seconds(10)};
    };
    /// A handler that throws answers 500.
    using HttpHandler = std::function<Reply(const Request&)>;
    using UdpHandler = std::function<std::optional<std::string>(std::string_view datagram)>;

    static constexpr const char* Address = "127.0.0.1";
    /// A longer request body is answered 413 "Payload Too Large", and the connection closes.
    static constexpr uint64_t MaxBodyBytes = uint64_t{1} << 20;
    /// A longer request line and header fields are answered 414 "URI Too Long" when the line holds most of it, else
    /// 431 "Request Header Fields Too Large", and the connection closes.
    static constexpr uint32_t MaxHeaderBytes = 8192;

    explicit Server(Options options);
    ~Server();

    /// Where a service's handler runs.
    enum class Thread {
        /// The one that all services share: the handler must never wait.
        Shared,
        /// One of its own, so that it may wait, say for another service, while the rest answer on.
        Own,
    };

    /// Gives the base address, such as "http://127.0.0.1:40123".
    std::string ServeHttp(const std::string& name, HttpHandler handler, std::vector<std::string> ownModes = {},
                          Thread thread = Thread::Shared, SocketHandler sockets = {});
    struct Addresses {
        std::string http, https;
    };
    /// The same service on two ports, plain and over TLS with `identity`, in one mode and one request log.
    Addresses ServeHttpAndHttps(const std::string& name, HttpHandler handler, const TlsIdentity& identity,
                                std::vector<std::string> ownModes = {});
    /// Gives the port.
    int ServeUdp(const std::string& name, UdpHandler handler);

    /// Throws `std::invalid_argument` for an unknown service or mode.
    void SetMode(const std::string& name, const std::string& mode);

    /// Runs on the services' threads with the service's name and what it would send: a reply, or a frame as the body
    /// of one whose status is 0. A datagram's answer goes the same way.
    using Reshaper = std::function<void(const std::string& name, Reply& reply)>;
    /// How a service answers a request that is refused before its handler sees it (413, 414, 431), in its own error
    /// form; plain text by default. Runs on the I/O thread and must not wait.
    using Refusal = std::function<Reply(int status, std::string_view reason)>;
    void SetRefusal(const std::string& name, Refusal refusal);
    void SetReshaper(Reshaper reshaper);
    /// The HTTP requests since the last call.
    std::vector<ServedRequest> TakeRequests();

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

}  // namespace glimmer::standins
