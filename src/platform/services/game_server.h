#pragma once

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/task.h"
#include "platform/text/date_time.h"

// The game server's public REST API, version 2: sessions, accounts, users, friends, storage, leaderboards, groups and
// the game's own remote procedures. Requests go out through the platform's HTTP, off the frame; every task resumes on
// the main thread. Failures are thrown into the task: `ApiResponseException` for an answer with an error status, and
// `NetworkError` or `JsonError` for none or one that cannot be read.
namespace glimmer::inline platform {

/// What the server said when it refused a request.
class ApiResponseException : public std::runtime_error {
public:
    ApiResponseException(int statusCode, int grpcStatusCode, std::string message);

    /// The HTTP status, such as 401.
    int StatusCode;
    /// The server's status code, such as 5 for "not found"; -1 when the answer had none.
    int GrpcStatusCode;
};

/// Where a server is: `{scheme}://{host}:{port}`, and the key that its sign-in calls present.
struct GameServerAddress {
    std::string scheme = "http";
    std::string host;
    int port = 7350;
    std::string serverKey;
    /// Real seconds for one request.
    double timeoutSeconds = 15;
    /// The check for a certificate that fails the usual one, given its SHA-1 fingerprint in upper-case hexadecimal:
    /// true takes it all the same. Used for this server's requests only. It is asked for on the main thread as each
    /// request goes out, and the check it gives runs on the network thread, so it holds its own copy of what it needs.
    std::function<std::function<bool(const std::string& fingerprint)>()> certificateCheck;

    std::string BaseUrl() const;
};

/// A signed-in session. Its claims are read from the token itself, without the server.
class GameServerSession {
public:
    /// Nothing when the token is not one the server makes.
    static std::optional<GameServerSession> Restore(const std::string& authToken, const std::string& refreshToken = {});

    const std::string& AuthToken() const { return authToken; }
    const std::string& RefreshToken() const { return refreshToken; }
    const std::string& UserId() const { return userId; }
    const std::string& Username() const { return username; }
    const std::map<std::string, std::string>& Vars() const { return vars; }
    DateTime ExpireTime() const { return expireTime; }
    /// Whether the sign-in made the account.
    bool Created() const { return created; }

private:
    friend class GameServerClient;
    std::string authToken, refreshToken, userId, username;
    std::map<std::string, std::string> vars;
    DateTime expireTime;
    bool created = false;
};

struct ApiUser {
    std::string id, username, displayName, avatarUrl, langTag, location, timezone, metadata, facebookId;
    bool online = false;
    int edgeCount = 0;
    std::string createTime, updateTime;
};

struct ApiAccount {
    ApiUser user;
    std::string wallet, email, customId;
    std::vector<std::string> deviceIds;
};

struct ApiFriend {
    ApiUser user;
    int state = 0;
};

struct ApiFriendList {
    std::vector<ApiFriend> friends;
    std::string cursor;
};

struct ApiLeaderboardRecord {
    std::string leaderboardId, ownerId, username, score, subscore, metadata, createTime, updateTime, expiryTime, rank;
    int numScore = 0, maxNumScore = 0;
};

struct ApiLeaderboardRecordList {
    std::vector<ApiLeaderboardRecord> records, ownerRecords;
    std::string nextCursor, prevCursor;
};

struct ApiRpc {
    std::string id, payload;
};

struct StorageObjectId {
    std::string collection, key, userId, version;
};

struct WriteStorageObject {
    std::string collection, key, value, version;
    /// The server's defaults when missing: read and write by the owner only.
    std::optional<int> permissionRead, permissionWrite;
};

struct ApiStorageObject {
    std::string collection, key, userId, value, version, createTime, updateTime;
    int permissionRead = 0, permissionWrite = 0;
};

struct ApiStorageObjectAck {
    std::string collection, key, version, userId;
};

struct ApiGroup {
    std::string id, creatorId, name, description, langTag, metadata, avatarUrl, createTime, updateTime;
    bool open = false;
    int edgeCount = 0, maxCount = 0;
};

struct ApiUserGroup {
    ApiGroup group;
    int state = 0;
};

struct ApiGroupUser {
    ApiUser user;
    int state = 0;
};

struct ApiGroupList {
    std::vector<ApiGroup> groups;
    std::string cursor;
};

struct ApiChannelMessage {
    std::string channelId, messageId;
    /// 0 chat, 1 an update, 2 a removal; 3 to 9 the server's own group events, sent by the user they concern.
    int code = 0;
    std::string senderId, username;
    /// A JSON object as text.
    std::string content;
    std::string createTime, updateTime;
    bool persistent = false;
    std::string groupId, roomName;
};

struct ApiChannelMessageList {
    std::vector<ApiChannelMessage> messages;
    std::string nextCursor, prevCursor;
};

/// One server's client. It keeps nothing between calls but its address.
class GameServerClient {
public:
    using Vars = std::map<std::string, std::string>;
    using Ids = std::vector<std::string>;

    explicit GameServerClient(GameServerAddress address) : address(std::move(address)) {}

    const GameServerAddress& Address() const { return address; }

    Task<GameServerSession> AuthenticateDeviceAsync(std::string id, std::optional<std::string> username = {},
                                                    bool create = true, Vars vars = {}) const;
    Task<GameServerSession> AuthenticateEmailAsync(std::string email, std::string password,
                                                   std::optional<std::string> username = {}, bool create = true,
                                                   Vars vars = {}) const;
    Task<GameServerSession> AuthenticateFacebookAsync(std::string token, std::optional<std::string> username = {},
                                                      bool create = true, bool importFriends = true,
                                                      Vars vars = {}) const;
    Task<> LinkFacebookAsync(GameServerSession session, std::string token, bool importFriends = true) const;
    /// Leaves the variables out, so that the server keeps those of the refresh token.
    Task<GameServerSession> SessionRefreshAsync(GameServerSession session) const;

    Task<ApiAccount> GetAccountAsync(GameServerSession session) const;
    /// What is left empty stays as it is.
    Task<> UpdateAccountAsync(GameServerSession session, std::optional<std::string> username,
                              std::optional<std::string> displayName = {}, std::optional<std::string> avatarUrl = {},
                              std::optional<std::string> langTag = {}, std::optional<std::string> location = {},
                              std::optional<std::string> timezone = {}) const;
    Task<std::vector<ApiUser>> GetUsersAsync(GameServerSession session, Ids ids, Ids usernames = {},
                                             Ids facebookIds = {}) const;
    Task<ApiFriendList> ListFriendsAsync(GameServerSession session, std::optional<int> state, int limit,
                                         std::string cursor = {}) const;

    Task<ApiLeaderboardRecordList> ListLeaderboardRecordsAsync(GameServerSession session, std::string leaderboardId,
                                                               Ids ownerIds = {}, std::optional<int64_t> expiry = {},
                                                               int limit = 1, std::string cursor = {}) const;
    Task<ApiLeaderboardRecord> WriteLeaderboardRecordAsync(GameServerSession session, std::string leaderboardId,
                                                           int64_t score, int64_t subscore = 0,
                                                           std::string metadata = {}) const;

    /// The payload travels as one JSON string, and comes back as the text that the function gave.
    Task<ApiRpc> RpcAsync(GameServerSession session, std::string id, std::string payload) const;

    Task<std::vector<ApiStorageObject>> ReadStorageObjectsAsync(GameServerSession session,
                                                                std::vector<StorageObjectId> ids) const;
    Task<std::vector<ApiStorageObjectAck>> WriteStorageObjectsAsync(GameServerSession session,
                                                                    std::vector<WriteStorageObject> objects) const;
    /// Only the session's own objects can go.
    Task<> DeleteStorageObjectsAsync(GameServerSession session, std::vector<StorageObjectId> ids) const;

    Task<ApiGroupList> ListGroupsAsync(GameServerSession session, std::string name, int limit,
                                       std::string cursor = {}) const;
    Task<std::vector<ApiUserGroup>> ListUserGroupsAsync(GameServerSession session, std::string userId,
                                                        std::optional<int> state, int limit,
                                                        std::string cursor = {}) const;
    Task<std::vector<ApiGroupUser>> ListGroupUsersAsync(GameServerSession session, std::string groupId,
                                                        std::optional<int> state, int limit,
                                                        std::string cursor = {}) const;
    Task<> JoinGroupAsync(GameServerSession session, std::string groupId) const;
    Task<> LeaveGroupAsync(GameServerSession session, std::string groupId) const;
    Task<> DeleteGroupAsync(GameServerSession session, std::string groupId) const;
    Task<> AddGroupUsersAsync(GameServerSession session, std::string groupId, Ids userIds) const;
    Task<> KickGroupUsersAsync(GameServerSession session, std::string groupId, Ids userIds) const;
    Task<> PromoteGroupUsersAsync(GameServerSession session, std::string groupId, Ids userIds) const;
    Task<> DemoteGroupUsersAsync(GameServerSession session, std::string groupId, Ids userIds) const;
    Task<> BanGroupUsersAsync(GameServerSession session, std::string groupId, Ids userIds) const;

    /// A channel's kept messages; a group's only for its members. Oldest first when `forward`.
    Task<ApiChannelMessageList> ListChannelMessagesAsync(GameServerSession session, std::string channelId, int limit,
                                                         bool forward = true, std::string cursor = {}) const;

private:
    GameServerAddress address;
};

}  // namespace glimmer::inline platform
