#include "standins/server.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/udp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "platform/net/http.h"
#include "platform/runtime/log.h"
#include "platform/text/strings.h"

namespace glimmer::standins {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using asio::use_awaitable;
using asio::ip::tcp;
using asio::ip::udp;
/// Streams whose reads and writes give up at the deadline last set.
using PlainStream = boost::beast::tcp_stream;
using TlsStream = asio::ssl::stream<PlainStream>;

/// The most of a refused request that is read to be dropped.
constexpr uint64_t DrainBound = uint64_t{64} << 20;
/// Between tries of a listener that could not take a connection, as when the process is out of descriptors.
constexpr std::chrono::milliseconds FirstPause{5}, LongestPause{1000};
/// The most of a WebSocket's frames that may wait to leave: a peer that lets more pile up reads nothing.
constexpr size_t MaxWaitingFrameBytes = size_t{4} << 20;
constexpr std::string_view Garbage = "\x7f\xfe{\"<html>]\x01 no answer at all";

Request Understand(const http::request<http::string_body>& message) {
    Request request{.method = message.method_string(), .target = message.target(), .body = message.body()};
    for (const auto& field : message) request.headers[ToLower(field.name_string())] = field.value();
    const size_t mark = request.target.find('?');
    request.path = UrlDecode(request.target.substr(0, mark));
    if (mark == std::string::npos) return request;
    for (const std::string& pair : Split(request.target.substr(mark + 1), '&', EmptyPieces::Skip)) {
        const size_t equals = pair.find('=');
        std::string key = UrlDecode(pair.substr(0, equals));
        std::string value = equals == pair.npos ? "" : UrlDecode(pair.substr(equals + 1));
        request.query[key] = value;
        request.parameters.emplace_back(std::move(key), std::move(value));
    }
    return request;
}

Reply Answer(const Request& request, const Server::HttpHandler& handler) {
    if (request.mode == "fail") return {503, "Service unavailable", "text/plain"};
    if (request.mode == "hang") return Reply::Hang();
    if (request.mode == "garbage") return {200, std::string(Garbage)};
    try {
        return handler(request);
    } catch (const std::exception& error) {
        Log::Error("A stand-in could not answer {}: {}", request.path, error.what());
        return {500, error.what(), "text/plain"};
    }
}

asio::awaitable<Reply> AnswerThere(Request request, std::shared_ptr<Server::HttpHandler> handler) {
    co_return Answer(request, *handler);
}

std::atomic<uint64_t> lastPeerId = 0;

/// A WebSocket connection: frames to send wait in `outbox` for the one writer, on the server's I/O thread.
template <class Stream>
class Peer final : public SocketPeer, public std::enable_shared_from_this<Peer<Stream>> {
public:
    explicit Peer(Stream socket) : stream(std::move(socket)), wake(stream.get_executor()), id(++lastPeerId) {}

    uint64_t Id() const override { return id; }

    void Send(std::string text) override {
        asio::post(stream.get_executor(), [self = this->shared_from_this(), text = std::move(text)]() mutable {
            if (self->ended) return;
            self->waitingBytes += text.size();
            if (self->waitingBytes > MaxWaitingFrameBytes) {
                self->Drop();
                return;
            }
            self->outbox.push_back(std::move(text));
            self->wake.cancel();
        });
    }

    void Close() override {
        asio::post(stream.get_executor(), [self = this->shared_from_this()] {
            self->closing = true;
            self->wake.cancel();
        });
    }

    /// Called on the I/O thread once reading has stopped.
    void End() {
        ended = true;
        wake.cancel();
    }

    /// Cuts the connection under whatever reads or writes it, on the I/O thread; the reader then ends it.
    void Drop() {
        ended = true;
        outbox.clear();
        waitingBytes = 0;
        wake.cancel();
        boost::beast::get_lowest_layer(stream).close();
    }

    websocket::stream<Stream> stream;
    asio::steady_timer wake;
    std::deque<std::string> outbox;
    size_t waitingBytes = 0;
    bool ended = false, closing = false;

private:
    const uint64_t id;
};

/// A frame that has not left within `deadline` is waiting for a peer that reads nothing, which is let go; its own
/// frames and pings alone would keep it open.
template <class Stream>
asio::awaitable<void> WriteFrames(std::shared_ptr<Peer<Stream>> peer, std::chrono::milliseconds deadline) {
    asio::steady_timer late(peer->stream.get_executor());
    try {
        while (!peer->ended) {
            if (!peer->outbox.empty()) {
                const std::string text = std::move(peer->outbox.front());
                peer->outbox.pop_front();
                peer->waitingBytes -= text.size();
                peer->stream.text(true);
                late.expires_after(deadline);
                late.async_wait([weak = std::weak_ptr(peer)](boost::system::error_code error) {
                    if (const auto stuck = weak.lock(); stuck && !error) stuck->Drop();
                });
                co_await peer->stream.async_write(asio::buffer(text), use_awaitable);
                late.cancel();
            } else if (peer->closing) {
                co_await peer->stream.async_close(websocket::close_code::normal, use_awaitable);
                break;
            } else {
                boost::system::error_code cancelled;
                peer->wake.expires_at(asio::steady_timer::time_point::max());
                co_await peer->wake.async_wait(asio::redirect_error(use_awaitable, cancelled));
            }
        }
    } catch (const boost::system::system_error&) {
        // The reader hears the same end and reports it.
    }
}

/// Hands the service's frames to the reshaper on their way out while the service is "reshaped".
class ReshapingPeer final : public SocketPeer {
public:
    ReshapingPeer(std::shared_ptr<SocketPeer> peer, std::function<void(std::string&)> reshape)
        : peer(std::move(peer)), reshape(std::move(reshape)) {}

    uint64_t Id() const override { return peer->Id(); }
    void Send(std::string text) override {
        reshape(text);
        peer->Send(std::move(text));
    }
    void Close() override { peer->Close(); }

private:
    std::shared_ptr<SocketPeer> peer;
    std::function<void(std::string&)> reshape;
};

asio::awaitable<Admission> OpenThere(std::shared_ptr<SocketHandler> sockets, Request request,
                                     std::shared_ptr<SocketPeer> peer) {
    co_return sockets->open(request, std::move(peer));
}

}  // namespace

struct Server::Parts {
    struct Service {
        std::vector<std::string> modes;
        std::string mode = "ok";
        Server::Refusal refusal;
    };
    struct Handler {
        HttpHandler answer;
        /// Null for the shared thread.
        asio::thread_pool* thread = nullptr;
        std::shared_ptr<SocketHandler> sockets;

        /// Runs on the handler's thread, after whatever was posted there before.
        void There(std::function<void()> work) const {
            if (thread) {
                asio::post(*thread, std::move(work));
            } else {
                work();
            }
        }
    };

    unsigned short Enrol(const std::string& name, std::vector<std::string> modes) {
        const std::lock_guard lock(mutex);
        modes.insert(modes.begin(), {"ok", "fail", "hang", "garbage", "reshaped"});
        services[name] = {std::move(modes)};
        return options.firstPort ? options.firstPort++ : 0;
    }

    unsigned short AnotherPort() {
        const std::lock_guard lock(mutex);
        return options.firstPort ? options.firstPort++ : 0;
    }

    std::string ModeOf(const std::string& name) {
        const std::lock_guard lock(mutex);
        return services.at(name).mode;
    }

    /// What the service sends, changed by the reshaper while the service is in that mode.
    void Reshape(const std::string& name, Reply& reply) {
        Server::Reshaper reshape;
        {
            const std::lock_guard lock(mutex);
            if (services.at(name).mode != "reshaped") return;
            reshape = reshaper;
        }
        if (reshape) reshape(name, reply);
    }

    void ReshapeFrame(const std::string& name, std::string& text) {
        Reply reply{.status = 0, .body = std::move(text)};
        Reshape(name, reply);
        text = std::move(reply.body);
    }

    void Record(const Request& request, const Reply& reply) {
        const std::lock_guard lock(mutex);
        if (options.recordRequests) {
            served.push_back({request.method, reply.loggedTarget.value_or(request.target),
                              reply.loggedRequestBody.value_or(request.body), reply.status});
        }
    }

    /// With `tls`, each connection begins with a handshake. A connection that can't be taken, for want of descriptors
    /// say, waits in the queue while the listener pauses, longer each time, and tries again.
    asio::awaitable<void> Listen(tcp::acceptor acceptor, std::string name, std::shared_ptr<Handler> handler,
                                 std::shared_ptr<asio::ssl::context> tls) {
        asio::steady_timer pause(io);
        std::chrono::milliseconds paused{0};
        while (acceptor.is_open()) {
            boost::system::error_code error;
            tcp::socket socket = co_await acceptor.async_accept(asio::redirect_error(use_awaitable, error));
            if (error == asio::error::operation_aborted) co_return;
            if (error) {
                if (paused.count() == 0)
                    Log::Warning("Stand-ins | {} could not take a connection: {}", name, error.message());
                paused = std::clamp(paused * 2, FirstPause, LongestPause);
                pause.expires_after(paused);
                co_await pause.async_wait(asio::redirect_error(use_awaitable, error));
                continue;
            }
            paused = {};
            socket.set_option(tcp::no_delay(true), error);
            if (tls) {
                asio::co_spawn(io, Secure(TlsStream(PlainStream(std::move(socket)), *tls), name, handler, tls),
                               asio::detached);
            } else {
                asio::co_spawn(io, Converse(PlainStream(std::move(socket)), name, handler), asio::detached);
            }
        }
    }

    asio::awaitable<void> Secure(TlsStream stream, std::string name, std::shared_ptr<Handler> handler,
                                 std::shared_ptr<asio::ssl::context> /*kept alive*/) {
        boost::beast::get_lowest_layer(stream).expires_after(options.handshakeTimeout);
        co_await stream.async_handshake(asio::ssl::stream_base::server, use_awaitable);
        co_await Converse(std::move(stream), std::move(name), std::move(handler));
    }

    // Ends by the exception that a closed connection raises, or a deadline missed: a connection may wait a while for
    // its next request, and each request, once begun, must come whole soon, and its answer leave as soon.
    template <class Stream>
    asio::awaitable<void> Converse(Stream socket, std::string name, std::shared_ptr<Handler> handler) {
        PlainStream& deadlines = boost::beast::get_lowest_layer(socket);
        boost::beast::flat_buffer buffer;
        for (bool keepAlive = true; keepAlive;) {
            if (buffer.size() == 0) {
                deadlines.expires_after(options.idleTimeout);
                buffer.commit(co_await socket.async_read_some(buffer.prepare(4096), use_awaitable));
            }
            deadlines.expires_after(options.requestTimeout);
            http::request_parser<http::string_body> parser;
            parser.header_limit(Server::MaxHeaderBytes);
            // The parser would refuse a long announced body inside the header; the length is judged here instead.
            parser.body_limit(boost::none);
            boost::system::error_code error;
            co_await http::async_read_header(socket, buffer, parser, asio::redirect_error(use_awaitable, error));
            if (error == http::error::header_limit) {
                co_await RefuseHeader(&socket, &buffer, &parser, name);
                co_return;
            }
            if (error) throw boost::system::system_error(error);
            parser.body_limit(Server::MaxBodyBytes);
            // What is left of a body too long to take, to be read and dropped after the answer.
            std::optional<uint64_t> unread;
            if (parser.content_length() && *parser.content_length() > Server::MaxBodyBytes) {
                unread = *parser.content_length() - std::min<uint64_t>(buffer.size(), *parser.content_length());
            } else {
                co_await http::async_read(socket, buffer, parser, asio::redirect_error(use_awaitable, error));
                // A chunked body announces no length: read on until the client stops.
                if (error == http::error::body_limit) unread = DrainBound;
                if (error && !unread) throw boost::system::system_error(error);
            }
            if (unread) {
                Request refused = Understand(parser.get());
                refused.body.clear();
                co_await http::async_write(
                    socket,
                    Refusal(name, refused, 413,
                            fmt::format("A request body may hold at most {} bytes", Server::MaxBodyBytes),
                            parser.get().version()),
                    use_awaitable);
                co_await Drain(&socket, &buffer, *unread);
                co_return;
            }
            const http::request<http::string_body>& message = parser.get();
            Request request = Understand(message);
            request.mode = ModeOf(name);
            request.overTls = std::is_same_v<Stream, TlsStream>;
            const bool plainMode = request.mode != "fail" && request.mode != "hang" && request.mode != "garbage";
            if (handler->sockets && plainMode && websocket::is_upgrade(message)) {
                co_await Upgrade(std::move(socket), std::move(message), std::move(request), name, handler);
                co_return;
            }
            const std::shared_ptr<HttpHandler> answer(handler, &handler->answer);
            Reply reply = handler->thread
                              ? co_await asio::co_spawn(*handler->thread, AnswerThere(request, answer), use_awaitable)
                              : Answer(request, *answer);
            Record(request, reply);
            if (reply.status != Reply::Hang().status) Reshape(name, reply);

            http::response<http::string_body> response(http::status(reply.status), message.version());
            if (reply.status != Reply::Hang().status) {
                response.set(http::field::content_type, reply.contentType);
                for (const auto& [field, value] : reply.headers) response.set(field, value);
                response.keep_alive(keepAlive = message.keep_alive());
                response.content_length(reply.body.size());
                if (message.method() != http::verb::head) response.body() = std::move(reply.body);
            }
            // However long the handler took, the answer has as long to leave as a request has to come.
            deadlines.expires_after(options.requestTimeout);
            co_await http::async_write(socket, response, use_awaitable);
        }
    }

    /// Answers a request line or header over the limit: 414 when the line holds most of it, else 431.
    template <class Stream>
    asio::awaitable<void> RefuseHeader(Stream* stream, boost::beast::flat_buffer* read,
                                       const http::request_parser<http::string_body>* parser, std::string name) {
        // The caller owns all three across the wait.
        Stream& socket = *stream;
        boost::beast::flat_buffer& buffer = *read;
        // The parser has taken the request line if it fitted, and then only the fields ran over.
        const http::request<http::string_body>& begun = parser->get();
        Request refused{.method = begun.method_string(), .target = begun.target()};
        const bool lineTooLong = refused.target.empty() || refused.target.size() > Server::MaxHeaderBytes / 2;
        if (refused.target.empty()) {
            const std::string_view line(static_cast<const char*>(buffer.data().data()), buffer.size());
            const size_t space = line.find(' ');
            refused.method = line.substr(0, std::min<size_t>(space, 16));
            if (space != line.npos) refused.target = line.substr(space + 1, Server::MaxHeaderBytes / 2);
        }
        // The log keeps the beginning of the target.
        if (refused.target.size() > 200) refused.target = refused.target.substr(0, 200) + "...";
        co_await http::async_write(socket,
                                   Refusal(name, refused, lineTooLong ? 414 : 431,
                                           fmt::format("A request line and its header fields may hold at most {} bytes",
                                                       Server::MaxHeaderBytes),
                                           begun.version() ? begun.version() : 11),
                                   use_awaitable);
        co_await Drain(stream, read, DrainBound);
    }

    /// Reads and drops up to `bound` bytes, or until the client stops or the deadline passes, so that closing does not
    /// reset the connection under the answer just written.
    template <class Stream>
    asio::awaitable<void> Drain(Stream* stream, boost::beast::flat_buffer* read, uint64_t bound) {
        Stream& socket = *stream;
        read->clear();
        boost::beast::get_lowest_layer(socket).expires_after(options.requestTimeout);
        std::array<char, 16384> scratch;
        boost::system::error_code error;
        for (uint64_t left = std::min(bound, DrainBound); left > 0 && !error;) {
            left -= std::min<uint64_t>(left, co_await socket.async_read_some(
                                                 asio::buffer(scratch), asio::redirect_error(use_awaitable, error)));
        }
    }

    /// Takes a WebSocket connection, or refuses it as the service says, then reads its frames until it ends.
    template <class Stream>
    asio::awaitable<void> Upgrade(Stream socket, http::request<http::string_body> message, Request request,
                                  std::string name, std::shared_ptr<Handler> handler) {
        // The socket's own pings and its idle timeout take over from the deadlines of requests.
        boost::beast::get_lowest_layer(socket).expires_never();
        auto peer = std::make_shared<Peer<Stream>>(std::move(socket));
        // What the service's handler holds and sends through; the stream itself stays `peer`'s.
        const std::shared_ptr<SocketPeer> served =
            std::make_shared<ReshapingPeer>(peer, [this, name](std::string& text) { ReshapeFrame(name, text); });
        const std::shared_ptr<SocketHandler> sockets = handler->sockets;
        Admission admission =
            handler->thread
                ? co_await asio::co_spawn(*handler->thread, OpenThere(sockets, request, served), use_awaitable)
                : sockets->open(request, served);
        std::optional<Reply>& refusal = admission.refusal;
        // The query of an upgrade carries the session token.
        Reply logged = refusal.value_or(Reply{.status = 101});
        logged.loggedTarget = request.path;
        Record(request, logged);
        if (refusal) {
            http::response<http::string_body> response(http::status(refusal->status), message.version());
            response.set(http::field::content_type, refusal->contentType);
            response.keep_alive(false);
            response.body() = std::move(refusal->body);
            response.prepare_payload();
            boost::beast::get_lowest_layer(peer->stream).expires_after(options.requestTimeout);
            co_await http::async_write(peer->stream.next_layer(), response, use_awaitable);
            co_return;
        }

        peer->stream.read_message_max(sockets->maxFrameBytes);
        // Pings after 15 quiet seconds, and gives up on a peer that stays silent for 30.
        peer->stream.set_option(websocket::stream_base::timeout{.handshake_timeout = std::chrono::seconds(30),
                                                                .idle_timeout = std::chrono::seconds(30),
                                                                .keep_alive_pings = true});
        bool accepted = false;
        try {
            co_await peer->stream.async_accept(message, use_awaitable);
            accepted = true;
            // Before the first frame is handed over, on the same thread.
            if (admission.admit) handler->There([sockets, admit = std::move(admission.admit)] { admit(); });
            asio::co_spawn(io, WriteFrames(peer, options.requestTimeout), asio::detached);
            boost::beast::flat_buffer frame;
            while (true) {
                frame.clear();
                co_await peer->stream.async_read(frame, use_awaitable);
                std::string text = boost::beast::buffers_to_string(frame.data());
                const std::string mode = ModeOf(name);
                Record({.method = "FRAME", .target = request.path, .body = text}, {.status = 0});
                if (!peer->stream.got_text() || mode == "fail") {
                    boost::beast::get_lowest_layer(peer->stream).close();
                    break;
                }
                if (mode == "hang") continue;
                if (mode == "garbage") {
                    peer->Send(std::string(Garbage));
                    continue;
                }
                handler->There(
                    [sockets, served, text = std::move(text)]() mutable { sockets->text(served, std::move(text)); });
            }
        } catch (const boost::system::system_error&) {
            // The peer went away, or broke the protocol.
        }
        peer->End();
        if (accepted) handler->There([sockets, served] { sockets->closed(served); });
    }

    /// The answer to a request refused before its handler saw it, in the service's own form; the connection closes.
    http::response<http::string_body> Refusal(const std::string& name, const Request& request, int status,
                                              std::string why, unsigned version) {
        Server::Refusal refusal;
        {
            const std::lock_guard lock(mutex);
            refusal = services.at(name).refusal;
        }
        const Reply reply = refusal ? refusal(status, why) : Reply{status, std::move(why), "text/plain"};
        Record(request, reply);
        http::response<http::string_body> response(http::status(reply.status), version);
        response.set(http::field::content_type, reply.contentType);
        response.keep_alive(false);
        response.body() = reply.body;
        response.prepare_payload();
        return response;
    }

    asio::awaitable<void> Echo(udp::socket socket, std::string name, UdpHandler handler) {
        std::array<char, 2048> datagram;
        udp::endpoint peer;
        while (true) {
            const size_t size = co_await socket.async_receive_from(asio::buffer(datagram), peer, use_awaitable);
            const std::string mode = ModeOf(name);
            std::optional<std::string> answer;
            if (mode == "ok" || mode == "reshaped") answer = handler({datagram.data(), size});
            if (answer && mode == "reshaped") ReshapeFrame(name, *answer);
            if (mode == "fail") answer = "";
            if (mode == "garbage") answer = Garbage;
            if (answer) co_await socket.async_send_to(asio::buffer(*answer), peer, use_awaitable);
        }
    }

    Options options;
    std::mutex mutex;
    Server::Reshaper reshaper;
    std::map<std::string, Service> services;
    std::vector<ServedRequest> served;
    asio::io_context io;
    std::jthread thread;
    /// After `io`, so that what waits in them is dropped while `io` still stands.
    std::vector<std::unique_ptr<asio::thread_pool>> ownThreads;
};

Server::Server(Options options) : parts(std::make_unique<Parts>()) {
    parts->options = options;
    parts->thread = std::jthread([&io = parts->io] {
        const auto keepRunning = asio::make_work_guard(io);
        io.run();
    });
}

Server::~Server() {
    parts->io.stop();
    parts->thread.join();
    for (const auto& own : parts->ownThreads) {
        own->stop();
        own->join();
    }
}

std::string Server::ServeHttp(const std::string& name, HttpHandler handler, std::vector<std::string> ownModes,
                              Thread thread, SocketHandler sockets) {
    tcp::acceptor acceptor(parts->io, {asio::ip::make_address(Address), parts->Enrol(name, std::move(ownModes))});
    const int port = acceptor.local_endpoint().port();
    auto shared = std::make_shared<Parts::Handler>(Parts::Handler{std::move(handler)});
    if (sockets.open) shared->sockets = std::make_shared<SocketHandler>(std::move(sockets));
    if (thread == Thread::Own) {
        const std::lock_guard lock(parts->mutex);
        shared->thread = parts->ownThreads.emplace_back(std::make_unique<asio::thread_pool>(1)).get();
    }
    asio::co_spawn(parts->io, parts->Listen(std::move(acceptor), name, std::move(shared), nullptr), asio::detached);
    return fmt::format("http://{}:{}", Address, port);
}

Server::Addresses Server::ServeHttpAndHttps(const std::string& name, HttpHandler handler, const TlsIdentity& identity,
                                            std::vector<std::string> ownModes) {
    auto tls = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_server);
    tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                     asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
    tls->use_certificate_chain(asio::buffer(identity.certificate));
    tls->use_private_key(asio::buffer(identity.privateKey), asio::ssl::context::pem);

    const unsigned short plainPort = parts->Enrol(name, std::move(ownModes));
    const unsigned short securePort = parts->AnotherPort();
    tcp::acceptor plain(parts->io, {asio::ip::make_address(Address), plainPort});
    tcp::acceptor secure(parts->io, {asio::ip::make_address(Address), securePort});
    const Addresses addresses{fmt::format("http://{}:{}", Address, plain.local_endpoint().port()),
                              fmt::format("https://{}:{}", Address, secure.local_endpoint().port())};
    auto shared = std::make_shared<Parts::Handler>(Parts::Handler{std::move(handler)});
    asio::co_spawn(parts->io, parts->Listen(std::move(plain), name, shared, nullptr), asio::detached);
    asio::co_spawn(parts->io, parts->Listen(std::move(secure), name, shared, std::move(tls)), asio::detached);
    return addresses;
}

int Server::ServeUdp(const std::string& name, UdpHandler handler) {
    udp::socket socket(parts->io, udp::endpoint(asio::ip::make_address(Address), parts->Enrol(name, {})));
    const int port = socket.local_endpoint().port();
    asio::co_spawn(parts->io, parts->Echo(std::move(socket), name, std::move(handler)), asio::detached);
    return port;
}

void Server::SetMode(const std::string& name, const std::string& mode) {
    const std::lock_guard lock(parts->mutex);
    const auto found = parts->services.find(name);
    if (found == parts->services.end()) throw std::invalid_argument("there is no service named " + name);
    Parts::Service& service = found->second;
    if (std::ranges::count(service.modes, mode) == 0) {
        throw std::invalid_argument(fmt::format("the modes of {} are {}", name, Join(service.modes, ", ")));
    }
    service.mode = mode;
}

void Server::SetRefusal(const std::string& name, Refusal refusal) {
    const std::lock_guard lock(parts->mutex);
    parts->services.at(name).refusal = std::move(refusal);
}

void Server::SetReshaper(Reshaper reshaper) {
    const std::lock_guard lock(parts->mutex);
    parts->reshaper = std::move(reshaper);
}

std::vector<ServedRequest> Server::TakeRequests() {
    const std::lock_guard lock(parts->mutex);
    return std::exchange(parts->served, {});
}

}  // namespace glimmer::standins
