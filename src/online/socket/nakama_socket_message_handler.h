#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/socket/socket_contract.h"
#include "online/startup/nakama_client_pair.h"
#include "online/startup/session_provider.h"
#include "online/teams/nakama_team_manager.h"
#include "platform/runtime/ref.h"

namespace glimmer::online {

/// The game's one realtime connection to the game server. It follows the player's team: a member holds the team's
/// channel, a candidate the socket alone so that notifications come, anyone else nothing. Everything that comes is
/// handed to the listeners in their order, on the main thread. It has no timer and never reconnects by itself: a team
/// change, connectivity coming back or `RetryConnection` does.
class NakamaSocketMessageHandler final : public Tracked,
                                         public ISocketManager,
                                         public std::enable_shared_from_this<NakamaSocketMessageHandler> {
public:
    /// Connects nothing yet.
    NakamaSocketMessageHandler(std::shared_ptr<const NakamaClientPair> client,
                               std::shared_ptr<ISessionProvider> sessionProvider,
                               std::vector<ISocketMessageListener*> listeners);
    ~NakamaSocketMessageHandler() override;

    bool IsConnected() const override;
    GameServerSocket* Socket() const override { return socket.get(); }
    const std::optional<ChatChannel>& Channel() const override { return channel; }
    /// Ends once the new connection has been started, not once it is up.
    Task<> RetryConnection() override;
    /// Hears no more and lets the connection go. Nothing in the game calls it: the handler lasts the run.
    void Dispose();

    void OnTeamChanged(std::optional<NakamaTeamManager::NakamaTeam> team);
    void OnCanConnectChanged(bool canConnect);
    /// Leaves the team's channel and keeps the socket; the test panel does so as it moves to the test server.
    Task<> DisconnectTeamChannelAsync();

private:
    Task<bool> SocketConnectAsync();
    Task<> ConnectToTeamChannelAsync(std::optional<std::string> teamId);
    Task<> FollowTeamAsync(std::optional<NakamaTeamManager::NakamaTeam> team);
    /// Lets the socket go, closed, so that nothing it still hears is handed on.
    void DropSocket();
    void OnReceivedChannelMessage(const ApiChannelMessage& message);
    void OnReceivedNotification(const ApiNotification& notification);

    std::shared_ptr<const NakamaClientPair> client;
    std::shared_ptr<ISessionProvider> sessionProvider;
    std::vector<ISocketMessageListener*> listeners;
    std::unique_ptr<GameServerSocket> socket;
    std::optional<ChatChannel> channel;
    /// Counts the sockets made, so that a step that awaited the server can tell whether its socket is still the one.
    uint64_t socketsMade = 0;
    bool disposed = false;
};

}  // namespace glimmer::online
