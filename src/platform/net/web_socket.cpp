/*
 * Runs a client WebSocket connection as coroutines on an io_context with one thread of its own,
 * and carries what it hears to the main thread. Connect parses the address and starts a Link;
 * Converse connects, shakes hands and then reads, while WriteFrames, spawned once the connection
 * is open, empties the outbox. Send, Close and Abandon only post to that thread, so the outbox and
 * the flags need no lock, and the state that the main thread reads is atomic. Frames and the end
 * travel back through Hand, which drops those of a link that the socket has let go.
 */
#include "platform/net/web_socket.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <optional>
#include <string_view>
#include <thread>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <openssl/ssl.h>

#include "platform/net/network.h"

namespace glimmer::inline platform {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using asio::use_awaitable;
using asio::ip::tcp;

using PlainStream = websocket::stream<beast::tcp_stream>;
using SecureStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// Beast sends a ping after half of this without traffic, here 15 s, and ends the connection after
// the whole. A server with nothing to say therefore stays connected by its pongs.
constexpr auto QuietServerLimit = std::chrono::seconds(30);

struct Address {
    bool secure = false;
    std::string host, port, target;
};

/// "ws://host:port/path?query"; nothing for another scheme or without a host.
std::optional<Address> ParseAddress(std::string_view url) {
    Address address;
    if (url.starts_with("wss://")) {
        address.secure = true;
        url.remove_prefix(6);
    } else if (url.starts_with("ws://")) {
        url.remove_prefix(5);
    } else {
        return std::nullopt;
    }
    const size_t pathStart = url.find_first_of("/?");
    const std::string_view authority = url.substr(0, pathStart);
    address.target = pathStart == url.npos ? "/" : std::string(url.substr(pathStart));
    if (address.target.starts_with('?')) address.target.insert(0, "/");
    size_t portMark = authority.rfind(':');
    // An IPv6 host has colons of its own, so the port is looked for only right behind the bracket.
    // In "[::1]:9000" the bracket closes at 4, the host is "::1" and the port mark is 5; "[::1]"
    // alone has no mark and gets the default port.
    if (authority.starts_with('[')) {
        const size_t close = authority.find(']');
        if (close == authority.npos) return std::nullopt;
        address.host = authority.substr(1, close - 1);
        portMark = close + 1 < authority.size() && authority[close + 1] == ':' ? close + 1 : authority.npos;
    } else {
        address.host = authority.substr(0, portMark);
    }
    address.port = portMark == authority.npos ? (address.secure ? "443" : "80") : authority.substr(portMark + 1);
    if (address.host.empty() || address.port.empty()) return std::nullopt;
    return address;
}

}  // namespace

// Shared by the socket and, weakly, by its links. What is already on its way to the main thread
// finds out here whether the socket still exists.
struct WebSocket::Hooks {
    WebSocket* owner = nullptr;
};

/// One connection, from its first attempt to its end, on a thread of its own. Everything here but the atomics and
/// the posting calls runs on that thread.
class WebSocket::Link : public std::enable_shared_from_this<Link> {
public:
    enum class State { Connecting, Open, Closed };

    explicit Link(std::weak_ptr<Hooks> hooks) : hooks(std::move(hooks)) {}

    // Call it once, on a link already held by a shared_ptr, as shared_from_this needs one.
    // Everything the handshake reads, such as the host and the pin, is set before the thread
    // starts.
    void Start(Address address, WebSocketOptions options, std::string trust, TaskSource<std::string> opened) {
        if (address.secure) {
            tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
            tls->set_default_verify_paths();
            if (!trust.empty()) AddTrust(tls->native_handle(), trust);
            tls->set_verify_mode(asio::ssl::verify_peer);
            host = address.host;
            pin = options.acceptCertificate;
            // This callback takes the place of OpenSSL's whole chain check, so its answer alone
            // decides about the certificate. The raw pointer holds because the coroutine keeps the
            // link alive for as long as it uses the stream.
            SSL_CTX_set_cert_verify_callback(tls->native_handle(), &Link::OnVerify, this);
            auto stream = std::make_shared<SecureStream>(io, *tls);
            // The stream's type is known only here, so Abandon gets at the socket through this
            // closure. It holds the stream and not the link, which would otherwise own itself.
            cut = [stream] {
                boost::system::error_code ignored;
                beast::get_lowest_layer(*stream).socket().close(ignored);
            };
            // Spawned before the thread starts, since run() returns at once when it has no work.
            asio::co_spawn(io, Converse(shared_from_this(), stream, address, options, opened), asio::detached);
        } else {
            auto stream = std::make_shared<PlainStream>(io);
            cut = [stream] {
                boost::system::error_code ignored;
                beast::get_lowest_layer(*stream).socket().close(ignored);
            };
            asio::co_spawn(io, Converse(shared_from_this(), stream, address, options, opened), asio::detached);
        }
        // The thread keeps the link until the connection has ended and its last handler has run.
        std::thread([self = shared_from_this()] { self->io.run(); }).detach();
    }

    void Send(std::string text) {
        // Weak, since a post that comes after the thread has ended would otherwise keep the link for ever.
        asio::post(io, [weak = weak_from_this(), text = std::move(text)]() mutable {
            const auto self = weak.lock();
            // Judged when the post runs, not when Send was called: a text sent while still
            // connecting is dropped if it gets here before the connection opens, and so is one
            // that comes behind a Close.
            if (!self || self->state != State::Open || self->closing) return;
            self->outbox.push_back(std::move(text));
            self->wake.cancel();
        });
    }

    // Texts queued earlier still go out, as the writer looks at the flag only once the outbox is
    // empty. During connecting the flag just waits, and the writer closes as soon as it starts.
    void Close() {
        asio::post(io, [weak = weak_from_this()] {
            const auto self = weak.lock();
            if (!self) return;
            self->closing = true;
            self->wake.cancel();
        });
    }

    /// Drops the connection at once, without a close frame, and hands nothing more on.
    void Abandon() {
        asio::post(io, [weak = weak_from_this()] {
            const auto self = weak.lock();
            if (!self) return;
            self->abandoned = true;
            // Closing the socket makes the operation under way on it fail, which ends the
            // coroutine waiting for it.
            if (self->cut) self->cut();
            self->wake.cancel();
        });
    }

    std::atomic<State> state = State::Connecting;

private:
    template <class Stream>
    static asio::awaitable<void> Converse(std::shared_ptr<Link> link, std::shared_ptr<Stream> stream, Address address,
                                          WebSocketOptions options, TaskSource<std::string> opened) {
        // Anything under a tenth of a second, zero and negative values included, counts as 0.1 and
        // gives 100 ms; the default of 30 gives 30000 ms.
        const auto connectTime =
            std::chrono::milliseconds(static_cast<int64_t>(std::max(options.connectTimeoutSeconds, 0.1) * 1000));
        try {
            tcp::resolver resolver(link->io);
            const auto endpoints = co_await resolver.async_resolve(address.host, address.port, use_awaitable);
            auto& lowest = beast::get_lowest_layer(*stream);
            lowest.expires_after(connectTime);
            co_await lowest.async_connect(endpoints, use_awaitable);
            if constexpr (std::is_same_v<Stream, SecureStream>) {
                // The name goes out in the first TLS message, so that a server with several hosts
                // can pick its certificate. It must be set before the handshake.
                if (SSL_set_tlsext_host_name(stream->next_layer().native_handle(), address.host.c_str()) != 1) {
                    throw std::runtime_error("the server's name can't be sent");
                }
                co_await stream->next_layer().async_handshake(asio::ssl::stream_base::client, use_awaitable);
            }
            // From here the WebSocket stream keeps its own timeouts, and Beast wants the one of
            // the TCP stream beneath it switched off, or it would cut a healthy connection later.
            lowest.expires_never();
            stream->set_option(websocket::stream_base::timeout{
                .handshake_timeout = connectTime, .idle_timeout = QuietServerLimit, .keep_alive_pings = true});
            stream->set_option(websocket::stream_base::decorator([headers = options.headers](auto& request) {
                for (const auto& [name, value] : headers) request.set(name, value);
            }));
            stream->read_message_max(options.maxFrameBytes);
            co_await stream->async_handshake(address.host + ":" + address.port, address.target, use_awaitable);
        } catch (const std::exception& error) {
            link->state = State::Closed;
            opened.SetResult(std::string(error.what()));
            co_return;
        }
        // Abandon can come while the name is being resolved, when there is no open socket to
        // close, and the connection then still comes up. It must not be reported as open.
        if (link->abandoned) {
            link->state = State::Closed;
            opened.SetResult(std::string("abandoned"));
            co_return;
        }
        // Set before the result, so that whoever waits for the task finds IsOpen true and can send
        // at once.
        link->state = State::Open;
        opened.SetResult(std::string());
        asio::co_spawn(link->io, WriteFrames(link, stream), asio::detached);

        std::string reason;
        try {
            beast::flat_buffer frame;
            while (true) {
                // async_read appends to the buffer, so without this each frame would arrive with
                // the earlier ones in front.
                frame.clear();
                co_await stream->async_read(frame, use_awaitable);
                if (stream->got_text()) link->Hand(beast::buffers_to_string(frame.data()), false);
            }
        } catch (const boost::system::system_error& error) {
            reason = error.code() == websocket::error::closed ? "closed" : error.code().message();
        }
        // The writer may be waiting on a timer that never expires. Cancelled, it sees the closed
        // state and leaves; otherwise run() would never return and the thread would keep the link.
        link->state = State::Closed;
        link->wake.cancel();
        link->Hand(reason, true);
    }

    // The only writer, since Beast allows one write at a time, beside one read. Closing counts as
    // a write and so happens here too. The answering close frame ends the read in Converse, which
    // reports "closed".
    template <class Stream>
    static asio::awaitable<void> WriteFrames(std::shared_ptr<Link> link, std::shared_ptr<Stream> stream) {
        try {
            while (link->state == State::Open) {
                if (!link->outbox.empty()) {
                    // Moved into the coroutine's frame, because the buffer only points at the
                    // text, which must last until the write is done.
                    const std::string text = std::move(link->outbox.front());
                    link->outbox.pop_front();
                    stream->text(true);
                    co_await stream->async_write(asio::buffer(text), use_awaitable);
                } else if (link->closing) {
                    co_await stream->async_close(websocket::close_code::normal, use_awaitable);
                    break;
                } else {
                    boost::system::error_code cancelled;
                    // The timer serves as a signal: it never runs out, and cancel() ends the wait.
                    // No wake is lost between the checks above and the wait, since posted calls
                    // run on this same thread.
                    link->wake.expires_at(asio::steady_timer::time_point::max());
                    co_await link->wake.async_wait(asio::redirect_error(use_awaitable, cancelled));
                }
            }
        } catch (const boost::system::system_error&) {
            // The reader hears the same end and tells of it.
        }
    }

    /// To the main thread, behind whatever was handed there before; nothing once the owner has let this link go.
    void Hand(std::string text, bool isEnd) {
        if (abandoned) return;
        MainThread::Post([hooks = hooks, self = shared_from_this(), text = std::move(text), isEnd]() mutable {
            const std::shared_ptr<Hooks> alive = hooks.lock();
            WebSocket* owner = alive ? alive->owner : nullptr;
            // The socket may have connected anew since this was posted. Holding `self` also keeps
            // the old link's address from being reused, so the comparison can't mistake a new link
            // for it.
            if (!owner || owner->link != self) return;
            const auto& handler = isEnd ? owner->onClosed : owner->onText;
            if (handler) handler(std::move(text));
        });
    }

    static int OnVerify(X509_STORE_CTX* store, void* data) {
        const auto* self = static_cast<const Link*>(data);
        return VerifyOrPin(store, self->host, self->pin) ? 1 : 0;
    }

    asio::io_context io;
    asio::steady_timer wake{io};
    std::deque<std::string> outbox;
    bool closing = false, abandoned = false;
    std::unique_ptr<asio::ssl::context> tls;
    std::string host;
    CertificatePin pin;
    // Declared after `io` and `tls`, and so destroyed before them: it may hold the last reference
    // to the stream, which uses both.
    std::function<void()> cut;
    const std::weak_ptr<Hooks> hooks;
};

WebSocket::WebSocket() : hooks(std::make_shared<Hooks>(Hooks{this})) {}

WebSocket::~WebSocket() {
    hooks->owner = nullptr;
    if (link) link->Abandon();
}

// The task always ends with a text. For a bad address or without a network it has ended already on
// return, no link is made, and `onClosed` stays silent.
Task<std::string> WebSocket::Connect(std::string url, WebSocketOptions options) {
    if (link) link->Abandon();
    link.reset();
    TaskSource<std::string> opened;
    const std::optional<Address> address = ParseAddress(url);
    if (!address) {
        opened.SetResult(std::string("not a WebSocket address"));
    } else if (!Network::IsReachable()) {
        opened.SetResult(std::string("No network"));
    } else {
        link = std::make_shared<Link>(hooks);
        link->Start(*address, std::move(options), address->secure ? TrustedCertificates() : std::string(), opened);
    }
    return opened.GetTask();
}

void WebSocket::Send(std::string text) {
    if (link) link->Send(std::move(text));
}

void WebSocket::Close() {
    if (link) link->Close();
}

bool WebSocket::IsOpen() const {
    return link && link->state == Link::State::Open;
}

bool WebSocket::IsConnecting() const {
    return link && link->state == Link::State::Connecting;
}

}  // namespace glimmer::inline platform
