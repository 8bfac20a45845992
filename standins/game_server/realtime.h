#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/json_value.h"
#include "standins/game_server/tokens.h"
#include "standins/server.h"

namespace glimmer::standins::game_server {

class Backend;

/// The realtime side of the server: the open sockets, whose they are and which channels they joined. Used on the
/// backend's thread only, like the rest of the backend.
class Realtime {
public:
    /// Judges the upgrade: 401 without a valid session token, 400 for a format other than JSON. The socket is kept
    /// only once the admission is run, when the handshake has succeeded.
    Admission Open(Backend& backend, const Request& upgrade, std::shared_ptr<SocketPeer> peer);
    /// One envelope. A malformed one, or one of a kind the server doesn't know, ends the connection.
    void Receive(Backend& backend, const std::shared_ptr<SocketPeer>& peer, std::string_view text);
    void Closed(Backend& backend, const std::shared_ptr<SocketPeer>& peer);

    /// Queued until `Flush`, so that a call that fails after it sends nothing.
    void ToChannel(const std::string& channelId, const Json& envelope);
    void ToUser(const std::string& userId, const Json& envelope);
    /// Takes the user's sockets out of the channel, as when they leave the group or are put out of it.
    void LeaveChannel(const std::string& userId, const std::string& channelId);
    /// Takes every socket out of the channel, as when its group is gone, and tells each that all in it have left.
    void CloseChannel(const std::string& channelId);
    /// Sends what was queued, or with `send` false drops it.
    void Flush(bool send = true);

    size_t SocketCount() const { return sockets.size(); }

private:
    struct Joined {
        bool persistent = true, hidden = false;
    };
    struct Socket {
        std::shared_ptr<SocketPeer> peer;
        Claims session;
        /// "session_id" of its presences.
        std::string sessionId;
        std::map<std::string, Joined> channels;
    };
    struct Outgoing {
        std::vector<std::shared_ptr<SocketPeer>> to;
        std::string text;
    };

    Json Handle(Backend& backend, Socket& socket, const std::string& kind, const Json& message);
    Json Join(Backend& backend, Socket& socket, const Json& message);
    Json Leave(Socket& socket, const Json& message);
    Json Write(Backend& backend, Socket& socket, const std::string& kind, const Json& message);
    Json Presence(const Socket& socket) const;
    /// The others in the channel who show themselves, and a presence event to them.
    std::vector<const Socket*> Others(const Socket& socket, const std::string& channelId) const;
    void TellPresence(const Socket& socket, const std::string& channelId, const char* joinsOrLeaves);
    void Queue(std::vector<std::shared_ptr<SocketPeer>> to, const Json& envelope);

    std::map<uint64_t, Socket> sockets;
    std::vector<Outgoing> outgoing;
};

/// The socket on "/ws" of the backend's port, for a server that runs the backend on a thread of its own.
SocketHandler RealtimeSockets(std::shared_ptr<Backend> backend);

}  // namespace glimmer::standins::game_server
