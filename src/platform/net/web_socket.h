#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/trust.h"
#include "platform/runtime/task.h"

namespace glimmer::inline platform {

struct WebSocketOptions {
    /// Sent with the upgrade request.
    std::vector<std::pair<std::string, std::string>> headers;
    /// Real seconds for the connection, TLS and the upgrade together.
    double connectTimeoutSeconds = 30;
    /// A longer frame from the server ends the connection.
    size_t maxFrameBytes = size_t{1} << 20;
    /// For wss: takes a certificate that fails the usual check, as `HttpRequest::acceptCertificate` does. It runs on
    /// the socket's thread, so it must touch no game state.
    CertificatePin acceptCertificate;
};

/// A client WebSocket for text frames, over ws:// or wss:// with the certificate and its name verified. A thread of
/// its own connects, reads and writes; what it hears is handed to the main thread in arrival order, so the handlers
/// run there, one frame after another. Pings are answered, and a server silent for 30 s is taken for gone.
class WebSocket {
public:
    WebSocket();
    /// Closes the connection; the handlers hear nothing more.
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    /// Each text frame.
    std::function<void(std::string text)> onText;
    /// Once for each connection that opened, when it ends for whatever reason, with the reason.
    std::function<void(std::string reason)> onClosed;

    /// Ends with an empty text once open, or with what went wrong. A connection that is open or on its way is
    /// dropped first, and nothing that it still hears is handed on.
    Task<std::string> Connect(std::string url, WebSocketOptions options = {});
    /// Queued as a text frame; dropped when the socket is not open.
    void Send(std::string text);
    /// Ends the connection with a close frame; `onClosed` follows.
    void Close();

    bool IsOpen() const;
    bool IsConnecting() const;

private:
    class Link;
    struct Hooks;
    std::shared_ptr<Link> link;
    std::shared_ptr<Hooks> hooks;
};

}  // namespace glimmer::inline platform
