#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/clock.h"
#include "platform/storage/sql_database.h"
#include "standins/game_server/realtime.h"
#include "standins/game_server/tokens.h"
#include "standins/game_server/wire.h"
#include "standins/server.h"

namespace glimmer::standins::game_server {

struct Options {
    /// Presented by every authentication and refresh as the user name of Basic authorisation.
    std::string serverKey;
    /// Empty for a random one, made once and kept in the database so that tokens outlive a restart.
    std::string tokenSecret, refreshSecret;
    int tokenSeconds = 0, refreshSeconds = 0;
    /// Where Facebook tokens are checked, as the real server asks the Graph API; empty refuses them all.
    std::string facebookGraphUrl;
};

/// What every call can reach: the settings, the clock and the one database. Used on one thread.
class Backend {
public:
    Backend(const Clock& clock, Options options, const std::filesystem::path& databaseFile);

    int64_t Now() const;
    UtcTime NowTime() const { return clock.UtcNow(); }
    /// A session token and its refresh token, `{"token":..,"refresh_token":..}`.
    Json NewSession(const std::string& userId, const std::string& username, const Json& vars);

    const Options options;
    std::string tokenSecret, refreshSecret;
    SqlDatabase database;
    Realtime realtime;

private:
    static SqlDatabase Open(const std::filesystem::path& file);
    std::string KeptSecret(const std::string& name, const std::string& given);

    const Clock& clock;
};

/// The service's own mode in which every session token is refused, while signing in still works.
constexpr const char* UnauthorizedMode = "unauthorized";

enum class Auth {
    None,
    /// The server key, for authentication and refresh.
    ServerKey,
    /// A session token.
    Session,
};

/// One request as a route sees it.
struct Call {
    Backend& backend;
    const Request& request;
    /// The `{...}` parts of the route's path, in order.
    std::vector<std::string> pathValues;
    /// With `Auth::Session`.
    Claims session;

    const std::string& UserId() const { return session.userId; }
};

using Route = std::function<Reply(Call&)>;

/// Paths such as "/v2/group/{}/join", by method. The first match answers.
class Router {
public:
    void Add(std::string method, std::string path, Auth auth, Route route);
    /// Answers any request, never throwing: errors become the server's error bodies.
    Reply Answer(Backend& backend, const Request& request) const;

private:
    Reply Dispatch(Backend& backend, const Request& request) const;

    struct Entry {
        std::string method;
        std::vector<std::string> segments;
        Auth auth;
        Route route;
    };
    std::vector<Entry> entries;
};

/// Each adds the routes of one part of the API.
void AddAccountRoutes(Router& router);
void AddStorageRoutes(Router& router);
void AddLeaderboardRoutes(Router& router);
void AddGroupRoutes(Router& router);
void AddRpcRoutes(Router& router);
void AddChannelRoutes(Router& router);

/// Every route of the server, for both instances.
const Router& AllRoutes();

/// The body for an empty answer.
inline Reply Empty() {
    return Reply::Of(Json::Object());
}

}  // namespace glimmer::standins::game_server
