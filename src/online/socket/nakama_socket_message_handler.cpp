#include "online/socket/nakama_socket_message_handler.h"

#include "foundation/connection/internet_connection_listener.h"
#include "platform/net/network.h"
#include "platform/runtime/faults.h"
#include "platform/runtime/log.h"

namespace glimmer::online {
namespace {

constexpr int ConnectTimeoutSeconds = 30;

}  // namespace

NakamaSocketMessageHandler::NakamaSocketMessageHandler(std::shared_ptr<const NakamaClientPair> client,
                                                       std::shared_ptr<ISessionProvider> sessionProvider,
                                                       std::vector<ISocketMessageListener*> listeners)
    : client(std::move(client)), sessionProvider(std::move(sessionProvider)), listeners(std::move(listeners)) {
    for (ISocketMessageListener* listener : this->listeners) listener->SetSocketManager(this);
    if (InternetConnectionListener::Instance) {
        InternetConnectionListener::Instance->CanConnectChanged.Subscribe(
            this, &NakamaSocketMessageHandler::OnCanConnectChanged);
    }
    NakamaTeamManager::TeamChanged.Subscribe(this, &NakamaSocketMessageHandler::OnTeamChanged);
}

// The listeners are not touched here: a task that is still under way may keep the handler past them.
NakamaSocketMessageHandler::~NakamaSocketMessageHandler() = default;

void NakamaSocketMessageHandler::Dispose() {
    if (disposed) return;
    disposed = true;
    listeners.clear();
    NakamaTeamManager::TeamChanged.Unsubscribe(this);
    if (InternetConnectionListener::Instance) InternetConnectionListener::Instance->CanConnectChanged.Unsubscribe(this);
    DisconnectTeamChannelAsync();
}

bool NakamaSocketMessageHandler::IsConnected() const {
    return socket && socket->IsConnected() && channel;
}

void NakamaSocketMessageHandler::DropSocket() {
    if (!socket) return;
    socket->ReceivedChannelMessage = nullptr;
    socket->ReceivedNotification = nullptr;
    socket->Close();
    socket.reset();
}

Task<bool> NakamaSocketMessageHandler::SocketConnectAsync() {
    if (socket && (socket->IsConnected() || socket->IsConnecting())) co_return true;
    // A channel joined on an earlier connection is not joined on the next one: until it is joined again the
    // handler is not connected, and nothing writes to it.
    channel.reset();
    try {
        const std::optional<GameServerSession> session = co_await sessionProvider->PrepareSessionAsync();
        if (!session) throw NetworkError("No game-server session");
        if (!socket) {
            socket = client->NewSocket();
            ++socketsMade;
        }
        const uint64_t connecting = socketsMade;
        co_await socket->ConnectAsync(*session, true, ConnectTimeoutSeconds, "en");
        // A disconnect meanwhile let this socket go; a later connect may hold another by now.
        if (!socket || socketsMade != connecting) {
            Log::Info("The socket was let go while it connected.");
            co_return false;
        }
        // Assigned, never added to, so that a socket connected again still hands each notification on once.
        socket->ReceivedNotification = [this](const ApiNotification& notification) {
            OnReceivedNotification(notification);
        };
        Log::Info("Socket connection is established.");
        co_return true;
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
    DropSocket();
    co_return false;
}

Task<> NakamaSocketMessageHandler::ConnectToTeamChannelAsync(std::optional<std::string> teamId) {
    std::optional<uint64_t> joining;
    try {
        if (!teamId) throw std::runtime_error("Received null team ID while joining team channel.");
        if (IsConnected()) co_return;
        if (!co_await SocketConnectAsync()) co_return;
        // The socket may have been let go while the session or the connection was awaited.
        if (!socket) throw std::runtime_error("The socket went away before the team channel was joined.");
        joining = socketsMade;
        ChatChannel joined = co_await socket->JoinChatAsync(*teamId, ChannelType::Group, true, false);
        if (!socket || socketsMade != *joining) {
            Log::Info("The socket was let go while the team channel was joined.");
            co_return;
        }
        channel = std::move(joined);
        socket->ReceivedChannelMessage = [this](const ApiChannelMessage& message) {
            OnReceivedChannelMessage(message);
        };
        Log::Info("Team channel connection is established.");
        co_return;
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
    }
    // What this join held is let go; a socket made since belongs to a later connection.
    if (joining && socketsMade != *joining) co_return;
    channel.reset();
    DropSocket();
}

Task<> NakamaSocketMessageHandler::DisconnectTeamChannelAsync() {
    if (channel) {
        const std::string channelId = channel->id;
        channel.reset();
        if (socket) {
            try {
                co_await socket->LeaveChatAsync(channelId);
            } catch (const std::exception& error) {
                Log::Error("{}", error.what());
            }
        }
    }
    if (socket) {
        DropSocket();
        Log::Info("Socket connection is closed.");
    }
}

void NakamaSocketMessageHandler::OnTeamChanged(std::optional<NakamaTeamManager::NakamaTeam> team) {
    FollowTeamAsync(std::move(team));
}

Task<> NakamaSocketMessageHandler::FollowTeamAsync(std::optional<NakamaTeamManager::NakamaTeam> team) {
    if (channel && team && channel->groupId != team->Id) co_await DisconnectTeamChannelAsync();
    const TeamUserRole role = team ? team->CurrentUserRole : TeamUserRole::None;
    if (TeamUserRoleExtensions::IsNotInTeam(role)) {
        co_await DisconnectTeamChannelAsync();
    } else if (TeamUserRoleExtensions::IsTeamMember(role)) {
        co_await ConnectToTeamChannelAsync(team->Id);
    } else if (TeamUserRoleExtensions::IsTeamCandidate(role)) {
        co_await SocketConnectAsync();
    } else {
        Log::Error("Unexpected role for socket message handler: {}", static_cast<int>(role));
    }
}

void NakamaSocketMessageHandler::OnCanConnectChanged(bool canConnect) {
    if (!canConnect) return;
    const auto& team = NakamaTeamManager::CurrentUserTeam();
    ConnectToTeamChannelAsync(team ? std::optional(team->Id) : std::nullopt);
}

Task<> NakamaSocketMessageHandler::RetryConnection() {
    const std::optional<NakamaTeamManager::NakamaTeam> team = NakamaTeamManager::CurrentUserTeam();
    if (!team) {
        Log::Error("Current team is null, cannot retry socket connection.");
        co_return;
    }
    if (IsConnected()) co_await DisconnectTeamChannelAsync();
    OnTeamChanged(team);
}

void NakamaSocketMessageHandler::OnReceivedChannelMessage(const ApiChannelMessage& message) {
    // A message the server pushed just before the team was left may still come while the leave is on its way: it
    // belongs to a team the player is no longer in.
    if (!channel || message.channelId != channel->id) return;
    // The socket hands it on on the main thread already, in arrival order. A listener that throws ends this
    // message's delivery, and the fault is logged.
    Faults::Contain("a socket message listener", [&] {
        for (ISocketMessageListener* listener : listeners) listener->OnReceivedChannelMessage(message);
    });
}

void NakamaSocketMessageHandler::OnReceivedNotification(const ApiNotification& notification) {
    Faults::Contain("a socket notification listener", [&] {
        for (ISocketMessageListener* listener : listeners) listener->OnReceivedNotification(notification);
    });
}

}  // namespace glimmer::online
