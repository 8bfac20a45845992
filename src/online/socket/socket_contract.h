#pragma once

#include <optional>

#include "platform/runtime/task.h"
#include "platform/services/game_server_socket.h"

// Where the socket handler and its listeners, the free-play manager and the team manager, meet: two small interfaces
// and the server's codes, so that a listener can be built before the handler.
namespace glimmer::online {

/// The handler as its listeners see it.
class ISocketManager {
public:
    virtual ~ISocketManager() = default;
    /// A socket is held and connected, and a team channel is held.
    virtual bool IsConnected() const = 0;
    /// The held socket, or none.
    virtual GameServerSocket* Socket() const = 0;
    /// The held team channel, or none.
    virtual const std::optional<ChatChannel>& Channel() const = 0;
    /// Rebuilds the connection for the current team.
    virtual Task<> RetryConnection() = 0;
};

class ISocketMessageListener {
public:
    virtual ~ISocketMessageListener() = default;
    virtual ISocketManager* SocketManager() const = 0;
    virtual void SetSocketManager(ISocketManager* manager) = 0;
    /// One message of the joined team channel.
    virtual void OnReceivedChannelMessage(const ApiChannelMessage& message) = 0;
    /// One notification to the player.
    virtual void OnReceivedNotification(const ApiNotification& notification) = 0;
};

/// The codes of team channel messages, as the server sends them.
enum class NakamaMessageCode {
    ChatMessage = 0,
    ChatUpdate = 1,
    ChatRemove = 2,
    JoinedGroup = 3,
    AddedToGroup = 4,
    LeftGroup = 5,
    KickedFromGroup = 6,
    PromotedInGroup = 7,
    BannedInGroup = 8,
    DemotedInGroup = 9,
};

/// The group events, 3 to 9, which the server itself writes; chat and unknown codes are none.
constexpr bool IsGroupMessage(int code) {
    return code >= static_cast<int>(NakamaMessageCode::JoinedGroup) &&
           code <= static_cast<int>(NakamaMessageCode::DemotedInGroup);
}

enum class NakamaNotificationCode {
    Reserved = 0,
    UserWantsToChat = -1,
    UserSentFriendRequest = -2,
    UserAcceptedFriendRequest = -3,
    CurrentPlayerAcceptedToGroup = -4,
    UserWantsToJoinGroup = -5,
    FriendJoinedGame = -6,
};

}  // namespace glimmer::online
