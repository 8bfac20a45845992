#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/task.h"
#include "platform/services/game_server.h"

// The game server's realtime socket: JSON envelopes in WebSocket text frames, each request answered under the "cid"
// that it carried, and the server's own pushes (chat, presences, notifications) in between.
namespace glimmer::inline platform {

/// What the server said when it refused a request on the socket; the socket stays open.
class SocketErrorException : public std::runtime_error {
public:
    SocketErrorException(int code, std::string message) : std::runtime_error(std::move(message)), Code(code) {}
    /// 3 for bad input, as the server numbers them.
    int Code;
};

struct UserPresence {
    std::string userId, sessionId, username;
    bool persistence = false;
};

enum class ChannelType { Room = 1, DirectMessage = 2, Group = 3 };

struct ChatChannel {
    /// "3.<group id>.." for a group.
    std::string id;
    /// The others in it when it was joined.
    std::vector<UserPresence> presences;
    UserPresence self;
    std::string groupId, roomName;
};

struct ChannelMessageAck {
    std::string channelId, messageId;
    int code = 0;
    std::string username, createTime, updateTime;
    bool persistent = false;
};

struct ApiNotification {
    std::string id, subject;
    /// A JSON object as text.
    std::string content;
    /// Such as -4 for "added to a group" and -5 for "asks to join".
    int code = 0;
    std::string senderId, createTime;
    bool persistent = false;
};

struct ChannelPresenceEvent {
    std::string channelId;
    std::vector<UserPresence> joins, leaves;
};

/// One realtime connection to the game server. Its handlers run on the main thread, in the order the frames came.
/// Failures are thrown into the tasks: `SocketErrorException` for a refusal, `NetworkError` when the socket is not
/// open, drops, or the server does not answer within 10 s.
class GameServerSocket {
public:
    explicit GameServerSocket(GameServerAddress address);
    ~GameServerSocket();
    GameServerSocket(const GameServerSocket&) = delete;
    GameServerSocket& operator=(const GameServerSocket&) = delete;

    std::function<void(const ApiChannelMessage&)> ReceivedChannelMessage;
    std::function<void(const ApiNotification&)> ReceivedNotification;
    std::function<void(const ChannelPresenceEvent&)> ReceivedChannelPresence;
    /// When an open socket ends, whoever ended it.
    std::function<void()> Closed;

    bool IsConnected() const;
    bool IsConnecting() const;

    /// Connects again when it was connected before. `appearOnline` puts the player on the server's status stream.
    Task<> ConnectAsync(GameServerSession session, bool appearOnline, int connectTimeoutSeconds, std::string langTag);
    Task<ChatChannel> JoinChatAsync(std::string target, ChannelType type, bool persistence, bool hidden);
    Task<> LeaveChatAsync(std::string channelId);
    /// `content` is a JSON object as text.
    Task<ChannelMessageAck> WriteChatMessageAsync(std::string channelId, std::string content);
    Task<ChannelMessageAck> UpdateChatMessageAsync(std::string channelId, std::string messageId, std::string content);
    Task<ChannelMessageAck> RemoveChatMessageAsync(std::string channelId, std::string messageId);
    /// Ends the connection; what is waiting for an answer fails.
    void Close();

    struct State;

private:
    std::shared_ptr<State> state;
};

}  // namespace glimmer::inline platform
