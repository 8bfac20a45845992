#pragma once

#include <optional>
#include <string>

#include "platform/runtime/task.h"
#include "platform/services/game_server.h"

namespace glimmer::online {

/// Ends without a session, rather than failing, when a sign-in did not work; a caller takes that as a failed request.
using SessionTask = Task<std::optional<GameServerSession>>;

/// The one source of game-server sessions, with the player's user id on the server.
class ISessionProvider {
public:
    virtual ~ISessionProvider() = default;

    virtual std::string CurrentUserId() = 0;
    virtual void SetCurrentUserId(std::string userId) = 0;
    virtual std::string DeviceId() = 0;
    virtual SessionTask Session() = 0;
    virtual SessionTask PrepareSessionAsync() = 0;
    virtual SessionTask PrepareSessionForceAsync() = 0;
    virtual void ClearSession() = 0;
    virtual Task<bool> UpdateDisplayNameAsync(std::string displayName) = 0;
    virtual Task<> RefreshDisplayNameAsync() = 0;
    virtual Task<> LogOutFacebookAsync() = 0;
    virtual Task<> LinkFacebookAsync() = 0;
};

}  // namespace glimmer::online
