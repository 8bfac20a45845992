/*
 * Holds two game-server clients and passes each call on to one of them, asking the tester function
 * every time. Client() is the single point of choice: the address getters, NewSocket and the
 * forwarding templates all go through it. The pair keeps no record of the last choice, so two
 * calls in a row can reach different servers if the tester state changes between them.
 */
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/services/game_server.h"
#include "platform/services/game_server_socket.h"

namespace glimmer::online {

/// The test server's client and the production server's, chosen afresh at every call by the tester state, so that
/// switching it moves all later calls to the other server without rebuilding anything.
class NakamaClientPair {
public:
    // The tester function must not be empty: Client() calls it without a check, and an empty
    // std::function throws std::bad_function_call.
    NakamaClientPair(GameServerClient testClient, GameServerClient productionClient, std::function<bool()> isTestUser)
        : testClient(std::move(testClient)),
          productionClient(std::move(productionClient)),
          isTestUser(std::move(isTestUser)) {}

    // The reference points into this pair and must not outlive it. A caller that keeps it stays
    // with that server even after the tester state changes.
    const GameServerClient& Client() const { return isTestUser() ? testClient : productionClient; }

    // Each of these four getters makes the choice anew, so values read before and after a switch
    // can belong to different servers. Reading them from one Client().Address() keeps them
    // together.
    const std::string& Scheme() const { return Client().Address().scheme; }
    const std::string& Host() const { return Client().Address().host; }
    int Port() const { return Client().Address().port; }
    const std::string& ServerKey() const { return Client().Address().serverKey; }

    /// A realtime socket to the server chosen now, not yet connected.
    std::unique_ptr<GameServerSocket> NewSocket() const {
        // The choice is made once, when the socket is made. A later switch does not move it; only
        // a new socket goes to the other server.
        return std::make_unique<GameServerSocket>(Client().Address());
    }

    // Every call goes to the client chosen now, with its arguments and its result untouched.
    template <class... Args>
    auto AuthenticateDeviceAsync(Args&&... args) const {
        // The choice falls when the wrapper is called, not when its task is awaited, so a switch
        // during a request leaves that request where it was sent. Client() is const, so only const
        // methods of GameServerClient can be forwarded to.
        return Client().AuthenticateDeviceAsync(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto AuthenticateEmailAsync(Args&&... args) const {
        return Client().AuthenticateEmailAsync(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto AuthenticateFacebookAsync(Args&&... args) const {
        return Client().AuthenticateFacebookAsync(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto LinkFacebookAsync(Args&&... args) const {
        return Client().LinkFacebookAsync(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto SessionRefreshAsync(Args&&... args) const {
        return Client().SessionRefreshAsync(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto GetAccountAsync(Args&&... args) const {
        return Client().GetAccountAsync(std::forward<Args>(args)...);
    }
    // A wrapper's body is compiled only for the argument types it is called with, so arguments
    // that do not fit show up as an error inside the wrapper.
    template <class... Args>
    auto UpdateAccountAsync(Args&&... args) const {
        return Client().UpdateAccountAsync(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto GetUsersAsync(Args&&... args) const {
        return Client().GetUsersAsync(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto ListFriendsAsync(Args&&... args) const {
        return Client().ListFriendsAsync(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto ListLeaderboardRecordsAsync(Args&&... args) const {
        return Client().ListLeaderboardRecordsAsync(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto WriteLeaderboardRecordAsync(Args&&... args) const {
        return Client().WriteLeaderboardRecordAsync(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto RpcAsync(Args&&... args) const {
        // All functions of NakamaClientRpcExtensions send through here. Their payloads are
        // temporary strings, and std::forward keeps them rvalues, so they can be moved on instead
        // of copied.
        return Client().RpcAsync(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto ReadStorageObjectsAsync(Args&&... args) const {
        return Client().ReadStorageObjectsAsync(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto WriteStorageObjectsAsync(Args&&... args) const {
        return Client().WriteStorageObjectsAsync(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto DeleteStorageObjectsAsync(Args&&... args) const {
        return Client().DeleteStorageObjectsAsync(std::forward<Args>(args)...);
    }
    // Arguments left out are not filled in here; the call compiles only if the client's own method
    // has defaults for them.
    template <class... Args>
    auto ListGroupsAsync(Args&&... args) const {
        return Client().ListGroupsAsync(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto ListUserGroupsAsync(Args&&... args) const {
        return Client().ListUserGroupsAsync(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto ListGroupUsersAsync(Args&&... args) const {
        return Client().ListGroupUsersAsync(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto JoinGroupAsync(Args&&... args) const {
        return Client().JoinGroupAsync(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto LeaveGroupAsync(Args&&... args) const {
        return Client().LeaveGroupAsync(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto DeleteGroupAsync(Args&&... args) const {
        return Client().DeleteGroupAsync(std::forward<Args>(args)...);
    }
    // A braced list cannot be deduced as a forwarded argument, so a caller must name the type of a
    // list of ids.
    template <class... Args>
    auto AddGroupUsersAsync(Args&&... args) const {
        return Client().AddGroupUsersAsync(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto KickGroupUsersAsync(Args&&... args) const {
        return Client().KickGroupUsersAsync(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto PromoteGroupUsersAsync(Args&&... args) const {
        return Client().PromoteGroupUsersAsync(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto DemoteGroupUsersAsync(Args&&... args) const {
        return Client().DemoteGroupUsersAsync(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto BanGroupUsersAsync(Args&&... args) const {
        return Client().BanGroupUsersAsync(std::forward<Args>(args)...);
    }
    template <class... Args>
    auto ListChannelMessagesAsync(Args&&... args) const {
        return Client().ListChannelMessagesAsync(std::forward<Args>(args)...);
    }

private:
    // Both clients are held by value, so copying a pair, as a by-value Client parameter of the RPC
    // coroutines may do, copies both of them and the tester function.
    GameServerClient testClient, productionClient;
    std::function<bool()> isTestUser;
};

}  // namespace glimmer::online
