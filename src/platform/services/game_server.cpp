/*
 * Turns each client method into one HTTP request to the game server and its JSON answer into plain
 * structs. A method fills a `Call` with verb, route, query and body; `Send` adds the
 * authorization, awaits the answer, throws on failure and parses the rest, and the readers at the
 * top map fields. Sign-in and refresh go out with the server key and end in `SessionOf`; the other
 * calls carry the token of the session passed in. The client's address is copied into each
 * request, so calls share no changing state here and may overlap.
 */
#include "platform/services/game_server.h"

#include <fmt/format.h>

#include "platform/net/http.h"
#include "platform/net/network.h"
#include "platform/services/game_server_json.h"
#include "platform/storage/crypto.h"
#include "platform/text/json_value.h"
#include "platform/text/strings.h"

namespace glimmer::inline platform {
namespace {

using namespace server_json;

// Serves the account, the user lookup, friends and group members, so a field added here reaches
// all four. The designated initializers must keep the order in which `ApiUser` declares its
// members, or the code does not compile.
ApiUser ReadUser(const Json& json) {
    return {.id = Text(json, "id"),
            .username = Text(json, "username"),
            .displayName = Text(json, "display_name"),
            .avatarUrl = Text(json, "avatar_url"),
            .langTag = Text(json, "lang_tag"),
            .location = Text(json, "location"),
            .timezone = Text(json, "timezone"),
            .metadata = Text(json, "metadata"),
            .facebookId = Text(json, "facebook_id"),
            .online = Flag(json, "online"),
            .edgeCount = Number(json, "edge_count"),
            .createTime = Text(json, "create_time"),
            .updateTime = Text(json, "update_time")};
}

// Reads both the listed records and the answer to a written score. Scores stay text; a missing or
// empty score or subscore becomes "0", so a caller that converts it to a number is never handed an
// empty string. The rank gets no such default and may be empty.
ApiLeaderboardRecord ReadRecord(const Json& json) {
    return {.leaderboardId = Text(json, "leaderboard_id"),
            .ownerId = Text(json, "owner_id"),
            .username = Text(json, "username"),
            .score = Text(json, "score").empty() ? "0" : Text(json, "score"),
            .subscore = Text(json, "subscore").empty() ? "0" : Text(json, "subscore"),
            .metadata = Text(json, "metadata"),
            .createTime = Text(json, "create_time"),
            .updateTime = Text(json, "update_time"),
            .expiryTime = Text(json, "expiry_time"),
            .rank = Text(json, "rank"),
            .numScore = Number(json, "num_score"),
            .maxNumScore = Number(json, "max_num_score")};
}

// Takes the group object itself. In a user's group list that object is nested under "group", and
// the caller unwraps it first.
ApiGroup ReadGroup(const Json& json) {
    return {.id = Text(json, "id"),
            .creatorId = Text(json, "creator_id"),
            .name = Text(json, "name"),
            .description = Text(json, "description"),
            .langTag = Text(json, "lang_tag"),
            .metadata = Text(json, "metadata"),
            .avatarUrl = Text(json, "avatar_url"),
            .createTime = Text(json, "create_time"),
            .updateTime = Text(json, "update_time"),
            .open = Flag(json, "open"),
            .edgeCount = Number(json, "edge_count"),
            .maxCount = Number(json, "max_count")};
}

// Variables go out as one flat JSON object of strings, the shape that `GameServerSession::Restore`
// reads back from the token's "vrs" claim.
Json VarsJson(const GameServerClient::Vars& vars) {
    Json object = Json::Object();
    for (const auto& [key, value] : vars) object.Set(key, value);
    return object;
}

/// A query as the official clients write one: `?a=1&b=x&`, lists as repeated keys.
class Query {
public:
    // Only the value is escaped, so keys must be plain literals that need no escaping. Each pair
    // ends in `&`, which lets pairs be appended without checking whether one came before.
    Query& Add(std::string_view key, std::string_view value) {
        text += fmt::format("{}={}&", key, UrlEncode(value));
        return *this;
    }
    // The explicit `string_view` matters: a bare literal is a `const char*`, which converts to
    // `bool` in preference to `string_view`, so the call would pick this overload again and never
    // end.
    Query& Add(std::string_view key, bool value) { return Add(key, std::string_view(value ? "true" : "false")); }
    // Tests for presence, not content: an optional that holds an empty string is still sent, as
    // `key=&`. `AddIfSet` below is the one that drops empty text.
    Query& AddIf(std::string_view key, const std::optional<std::string>& value) {
        return value ? Add(key, *value) : *this;
    }
    Query& AddIfSet(std::string_view key, std::string_view value) { return value.empty() ? *this : Add(key, value); }
    // With key "ids", the values u1 and u2 give `ids=u1&ids=u2&`. An empty list adds nothing, and
    // duplicates are sent as they are.
    Query& AddAll(std::string_view key, const GameServerClient::Ids& values) {
        for (const std::string& value : values) Add(key, value);
        return *this;
    }

    // No pairs means no question mark either, so a call without a query keeps its bare path.
    std::string ToString() const { return text.empty() ? "" : "?" + text; }

private:
    std::string text;
};

// Ids come from callers and are joined into routes, so they are escaped first; otherwise a
// reserved character in one could change the route.
std::string Path(std::string_view segment) {
    return UrlEncode(segment);
}

/// The server's refusal in either of its two shapes: `{"code","message"}`, or `{"error","message","code"}` from the
/// remote-procedure route. Above 499 the body is kept as the message.
ApiResponseException Refusal(const HttpResponse& response) {
    // A body that is not JSON, or is JSON but not an object, falls through to the last line, so a
    // refusal is still reported with its raw text instead of as a parse failure.
    if (response.status < 500) {
        try {
            const Json body = Json::Parse(response.body);
            if (body.IsObject()) {
                std::string message = Text(body, "message");
                // "message" wins when both texts are there; "error" is used only when it is a
                // string and there is no message.
                if (message.empty() && body["error"].IsString()) message = body["error"].AsString();
                return {response.status, body["code"].IsNumber() ? body["code"].AsInt() : -1, message};
            }
        } catch (const JsonError&) {
        }
    }
    // An empty body passes an empty message on, which the exception's constructor replaces with
    // the status, such as "HTTP 502".
    return {response.status, -1, response.body};
}

// Basic presents the server's key, for calls that obtain a session; Bearer presents the token of a
// session already held.
enum class Auth { Basic, Bearer };

// Built with positional braces throughout, so the order of these members is part of every call
// site. A `body` takes precedence over `rawBody`, which is for text that is already serialized;
// with neither, the request body is empty.
struct Call {
    std::string method, path;
    Query query;
    std::optional<Json> body;
    std::string rawBody;
};

// The parameters are taken by value because this is a coroutine: they must live in its frame
// across the awaits, where a reference to a caller's temporary would dangle.
Task<Json> Send(GameServerAddress address, Auth auth, std::string token, Call call) {
    HttpRequest request{.url = address.BaseUrl() + call.path + call.query.ToString(),
                        .method = call.method,
                        .headers = {{"Accept", "application/json"}, {"Content-Type", "application/json"}},
                        .body = call.body ? call.body->ToString() : call.rawBody,
                        .timeoutSeconds = address.timeoutSeconds,
                        .acceptCertificate = address.certificateCheck ? address.certificateCheck() : nullptr};
    // Basic credentials are `user:password` in Base64. The key stands as the user with an empty
    // password, hence the trailing colon: a key of "k" encodes "k:" and gives `azo=`.
    request.headers.emplace_back(
        "Authorization", auth == Auth::Basic ? "Basic " + ToBase64(address.serverKey + ":") : "Bearer " + token);
    const HttpResponse response = co_await Http::Send(std::move(request));
    // Checked before the status, because a request that got no answer has no status to judge and
    // would otherwise be reported as a refusal by the server.
    if (response.IsNetworkError()) throw NetworkError(response.error);
    if (!response.IsSuccess()) throw Refusal(response);
    // A success without content, as an action may give, becomes an empty object; the parser is not
    // run on blank text, and callers have an object to read from.
    if (IsBlank(response.body)) co_return Json::Object();
    // A full board is a lot of text to read: off the frame.
    co_return co_await RunInBackground([body = response.body] { return Json::Parse(body); });
}

// Not a coroutine itself: the token is copied out of `session` before this returns, so the
// reference need not outlive the call although the request does.
Task<Json> SendBearer(GameServerAddress address, const GameServerSession& session, Call call) {
    return Send(std::move(address), Auth::Bearer, session.AuthToken(), std::move(call));
}

// Shared by sign-in and refresh. A success status alone is not enough: an answer whose token
// `Restore` rejects is thrown as `JsonError`, so callers never receive a half-filled session.
GameServerSession SessionOf(const Json& answer) {
    std::optional<GameServerSession> session =
        GameServerSession::Restore(Text(answer, "token"), Text(answer, "refresh_token"));
    if (!session) throw JsonError("The server's session token cannot be read");
    return *session;
}

/// `body` holds the credentials; `vars` ride on the session when there are any.
Task<GameServerSession> Authenticate(GameServerAddress address, std::string kind, Query query, Json body,
                                     GameServerClient::Vars vars) {
    // Without variables the key is left out entirely, not sent as an empty object.
    if (!vars.empty()) body.Set("vars", VarsJson(vars));
    co_return SessionOf(co_await Send(address, Auth::Basic, {},
                                      {"POST", "/v2/account/authenticate/" + kind, std::move(query), std::move(body)}));
}

/// A page of a listing: `state` filters it when given.
Query Page(int limit, std::optional<int> state, std::string_view cursor) {
    Query query;
    query.Add("limit", std::to_string(limit));
    // The optional is tested for presence, so state 0 is a real filter: limit 20, state 0 and no
    // cursor give `?limit=20&state=0&`.
    if (state) query.Add("state", std::to_string(*state));
    // `AddIfSet` returns a reference to the local query, so a plain return would copy it; the move
    // builds the result before the local goes away.
    return std::move(query.AddIfSet("cursor", cursor));
}

// Waits for the call and drops its answer. A refusal or network error still passes through to
// whoever awaits the outer task, so success means that the server accepted the request.
Task<> Discard(Task<Json> call) {
    co_await call;
}

// Builds the body for both reading and deleting. `withUser` decides whether the owner's id is
// passed on; an empty user id or version is left out rather than sent as empty text. No ids give
// an empty "object_ids" array.
Json StorageIds(const std::vector<StorageObjectId>& ids, bool withUser) {
    Json list = Json::Array();
    for (const StorageObjectId& id : ids) {
        Json item = Json::Object({{"collection", id.collection}, {"key", id.key}});
        if (withUser && !id.userId.empty()) item.Set("user_id", id.userId);
        if (!id.version.empty()) item.Set("version", id.version);
        list.Add(std::move(item));
    }
    return Json::Object({{"object_ids", std::move(list)}});
}

// Takes pointers so that the list holds no copies of the optionals. They are read before this
// returns, so they need only be valid during the call.
Json Body(std::initializer_list<std::pair<std::string_view, const std::optional<std::string>*>> fields) {
    Json body = Json::Object();
    for (const auto& [key, value] : fields) {
        // The first star reaches the optional, the second its string. A missing value leaves the
        // field out of the body, while a present but empty one is sent as empty text.
        if (*value) body.Set(key, **value);
    }
    return body;
}

}  // namespace

// `what()` is never empty: without a message, status 404 reads "HTTP 404".
ApiResponseException::ApiResponseException(int statusCode, int grpcStatusCode, std::string message)
    : std::runtime_error(message.empty() ? fmt::format("HTTP {}", statusCode) : std::move(message)),
      StatusCode(statusCode),
      GrpcStatusCode(grpcStatusCode) {}

std::string GameServerAddress::BaseUrl() const {
    return fmt::format("{}://{}:{}", scheme, host, port);
}

std::optional<GameServerSession> GameServerSession::Restore(const std::string& authToken,
                                                            const std::string& refreshToken) {
    // The token is a JSON Web Token: header, payload and signature, joined by dots. The claims are
    // in the middle part, in the URL variant of Base64. An empty token fails the count and gives
    // nothing.
    const std::vector<std::string> parts = Split(authToken, '.');
    if (parts.size() != 3) return std::nullopt;
    try {
        const Json claims = Json::Parse(FromBase64Url(parts[1]));
        // Expiry, user id and user name are all required, since the fields below are filled from
        // them without further tests.
        if (!claims["exp"].IsNumber() || !claims["uid"].IsString() || !claims["usn"].IsString()) return std::nullopt;
        GameServerSession session;
        session.authToken = authToken;
        session.refreshToken = refreshToken;
        session.userId = claims["uid"].AsString();
        session.username = claims["usn"].AsString();
        // The claim counts seconds since 1970. An expired token is still restored; comparing
        // `ExpireTime` with the clock is left to the caller.
        session.expireTime = DateTime::FromUnixSeconds(claims["exp"].AsInt64());
        // Variables are optional: a token without them leaves the map empty, and an entry that is
        // not a string is skipped without rejecting the token.
        if (claims["vrs"].IsObject()) {
            for (const auto& [key, value] : claims["vrs"].Members()) {
                if (value.IsString()) session.vars[key] = value.AsString();
            }
        }
        return session;
    } catch (const FormatError&) {
        // A `FormatError` while reading the token counts as an unusable token, so a caller
        // restoring a saved session can test the result instead of catching.
        return std::nullopt;
    }
}

// The options travel in the query and the credentials in the body, as in the other two sign-ins.
// By default `create` is true and goes out as `?create=true&`.
Task<GameServerSession> GameServerClient::AuthenticateDeviceAsync(std::string id, std::optional<std::string> username,
                                                                  bool create, Vars vars) const {
    return Authenticate(address, "device", Query().Add("create", create).AddIf("username", username),
                        Json::Object({{"id", id}}), std::move(vars));
}

Task<GameServerSession> GameServerClient::AuthenticateEmailAsync(std::string email, std::string password,
                                                                 std::optional<std::string> username, bool create,
                                                                 Vars vars) const {
    return Authenticate(address, "email", Query().Add("create", create).AddIf("username", username),
                        Json::Object({{"email", email}, {"password", password}}), std::move(vars));
}

// `importFriends` is sent under the name "sync". The token here is the one from Facebook, not a
// session token of this server.
Task<GameServerSession> GameServerClient::AuthenticateFacebookAsync(std::string token,
                                                                    std::optional<std::string> username, bool create,
                                                                    bool importFriends, Vars vars) const {
    return Authenticate(address, "facebook",
                        Query().Add("create", create).Add("sync", importFriends).AddIf("username", username),
                        Json::Object({{"token", token}}), std::move(vars));
}

// Goes out as the signed-in user, since it adds a Facebook login to the account that the session
// belongs to. No new session comes back, so the caller keeps using the one it has.
Task<> GameServerClient::LinkFacebookAsync(GameServerSession session, std::string token, bool importFriends) const {
    return Discard(SendBearer(
        address, session,
        {"POST", "/v2/account/link/facebook", Query().Add("sync", importFriends), Json::Object({{"token", token}})}));
}

// Sends the refresh token in the body under the server key, so the session's own token is not
// needed and may have expired. The argument is a copy and is not updated: the caller must keep the
// returned session in its place.
Task<GameServerSession> GameServerClient::SessionRefreshAsync(GameServerSession session) const {
    co_return SessionOf(
        co_await Send(address, Auth::Basic, {},
                      {"POST", "/v2/account/session/refresh", {}, Json::Object({{"token", session.RefreshToken()}})}));
}

Task<ApiAccount> GameServerClient::GetAccountAsync(GameServerSession session) const {
    const Json answer = co_await SendBearer(address, session, {"GET", "/v2/account"});
    // The profile is nested under "user", while wallet, email and devices lie beside it. Devices
    // arrive as objects, of which only the ids are kept.
    co_return ApiAccount{.user = ReadUser(answer["user"]),
                         .wallet = Text(answer, "wallet"),
                         .email = Text(answer, "email"),
                         .customId = Text(answer, "custom_id"),
                         .deviceIds = List(answer, "devices", [](const Json& item) { return Text(item, "id"); })};
}

Task<> GameServerClient::UpdateAccountAsync(GameServerSession session, std::optional<std::string> username,
                                            std::optional<std::string> displayName,
                                            std::optional<std::string> avatarUrl, std::optional<std::string> langTag,
                                            std::optional<std::string> location,
                                            std::optional<std::string> timezone) const {
    // The names on the left are the server's; the pointers refer to this function's own
    // parameters, which outlive the call to `Body`.
    Json body = Body({{"username", &username},
                      {"display_name", &displayName},
                      {"avatar_url", &avatarUrl},
                      {"lang_tag", &langTag},
                      {"location", &location},
                      {"timezone", &timezone}});
    return Discard(SendBearer(address, session, {"PUT", "/v2/account", {}, std::move(body)}));
}

// The three kinds of id go into one request, and the found users come back in one list. Nothing
// ties a user to the id that asked for it, so match them by their fields and not by position.
Task<std::vector<ApiUser>> GameServerClient::GetUsersAsync(GameServerSession session, Ids ids, Ids usernames,
                                                           Ids facebookIds) const {
    const Json answer = co_await SendBearer(
        address, session,
        {"GET", "/v2/user",
         Query().AddAll("ids", ids).AddAll("usernames", usernames).AddAll("facebook_ids", facebookIds)});
    co_return List(answer, "users", ReadUser);
}

// An empty cursor asks for the first page; the cursor in the answer is what the next call passes
// to go on from there.
Task<ApiFriendList> GameServerClient::ListFriendsAsync(GameServerSession session, std::optional<int> state, int limit,
                                                       std::string cursor) const {
    const Json answer = co_await SendBearer(address, session, {"GET", "/v2/friend", Page(limit, state, cursor)});
    // The state describes the relation and not the person, so it is read from the entry and not
    // from the nested user.
    co_return ApiFriendList{
        List(answer, "friends",
             [](const Json& item) { return ApiFriend{ReadUser(item["user"]), Number(item, "state")}; }),
        Text(answer, "cursor")};
}

Task<ApiLeaderboardRecordList> GameServerClient::ListLeaderboardRecordsAsync(GameServerSession session,
                                                                             std::string leaderboardId, Ids ownerIds,
                                                                             std::optional<int64_t> expiry, int limit,
                                                                             std::string cursor) const {
    Query query;
    query.AddAll("owner_ids", ownerIds).Add("limit", std::to_string(limit)).AddIfSet("cursor", cursor);
    // Present but zero is still sent; only a missing expiry leaves the choice of period to the
    // server.
    if (expiry) query.Add("expiry", std::to_string(*expiry));
    const Json answer = co_await SendBearer(address, session, {"GET", "/v2/leaderboard/" + Path(leaderboardId), query});
    // The records of the requested owners arrive in a list of their own, apart from the page that
    // the cursors move through.
    co_return ApiLeaderboardRecordList{List(answer, "records", ReadRecord), List(answer, "owner_records", ReadRecord),
                                       Text(answer, "next_cursor"), Text(answer, "prev_cursor")};
}

Task<ApiLeaderboardRecord> GameServerClient::WriteLeaderboardRecordAsync(GameServerSession session,
                                                                         std::string leaderboardId, int64_t score,
                                                                         int64_t subscore, std::string metadata) const {
    // The numbers are sent as text because a 64-bit value can exceed what a JSON reader using
    // doubles holds exactly, which is up to 2^53.
    Json body = Json::Object({{"score", std::to_string(score)}, {"subscore", std::to_string(subscore)}});
    if (!metadata.empty()) body.Set("metadata", metadata);
    const Json answer =
        co_await SendBearer(address, session, {"POST", "/v2/leaderboard/" + Path(leaderboardId), {}, std::move(body)});
    co_return ReadRecord(answer);
}

// The payload is wrapped as a JSON string, quotes escaped, so `{"a":1}` goes out as `"{\"a\":1}"`.
// It uses `rawBody` because the text is already serialized. The id returned is the caller's own,
// not one read from the answer.
Task<ApiRpc> GameServerClient::RpcAsync(GameServerSession session, std::string id, std::string payload) const {
    const Json answer =
        co_await SendBearer(address, session, {"POST", "/v2/rpc/" + Path(id), {}, {}, Json(payload).ToString()});
    co_return ApiRpc{id, Text(answer, "payload")};
}

Task<std::vector<ApiStorageObject>> GameServerClient::ReadStorageObjectsAsync(GameServerSession session,
                                                                              std::vector<StorageObjectId> ids) const {
    // This is a read despite the POST: the list of ids needs a body. The user ids are included, so
    // objects of other owners can be asked for.
    const Json answer = co_await SendBearer(address, session, {"POST", "/v2/storage", {}, StorageIds(ids, true)});
    // The list is returned as the server gave it, without being compared with `ids`; look objects
    // up by collection, key and user instead of by index.
    co_return List(answer, "objects", [](const Json& item) {
        return ApiStorageObject{.collection = Text(item, "collection"),
                                .key = Text(item, "key"),
                                .userId = Text(item, "user_id"),
                                .value = Text(item, "value"),
                                .version = Text(item, "version"),
                                .createTime = Text(item, "create_time"),
                                .updateTime = Text(item, "update_time"),
                                .permissionRead = Number(item, "permission_read"),
                                .permissionWrite = Number(item, "permission_write")};
    });
}

Task<std::vector<ApiStorageObjectAck>> GameServerClient::WriteStorageObjectsAsync(
    GameServerSession session, std::vector<WriteStorageObject> objects) const {
    Json list = Json::Array();
    for (const WriteStorageObject& object : objects) {
        Json item = Json::Object({{"collection", object.collection}, {"key", object.key}, {"value", object.value}});
        // An empty version is left out, so the write then carries no version condition.
        if (!object.version.empty()) item.Set("version", object.version);
        // Permission 0 is a value in its own right and is sent; testing the number instead of the
        // optional would lose it.
        if (object.permissionRead) item.Set("permission_read", *object.permissionRead);
        if (object.permissionWrite) item.Set("permission_write", *object.permissionWrite);
        list.Add(std::move(item));
    }
    const Json answer =
        co_await SendBearer(address, session, {"PUT", "/v2/storage", {}, Json::Object({{"objects", std::move(list)}})});
    co_return List(answer, "acks", [](const Json& item) {
        // Filled by position, and all four are strings, so a changed order here or in the struct
        // would still compile and mix them up.
        return ApiStorageObjectAck{Text(item, "collection"), Text(item, "key"), Text(item, "version"),
                                   Text(item, "user_id")};
    });
}

// Any user id in `ids` is left out, as the session already says whose objects are meant. The
// version, when given, is kept.
Task<> GameServerClient::DeleteStorageObjectsAsync(GameServerSession session, std::vector<StorageObjectId> ids) const {
    return Discard(SendBearer(address, session, {"PUT", "/v2/storage/delete", {}, StorageIds(ids, false)}));
}

// An empty name leaves the filter out of the query, so the listing is not narrowed by name.
Task<ApiGroupList> GameServerClient::ListGroupsAsync(GameServerSession session, std::string name, int limit,
                                                     std::string cursor) const {
    const Json answer = co_await SendBearer(
        address, session,
        {"GET", "/v2/group",
         Query().AddIfSet("name", name).Add("limit", std::to_string(limit)).AddIfSet("cursor", cursor)});
    co_return ApiGroupList{List(answer, "groups", ReadGroup), Text(answer, "cursor")};
}

// Returns the entries alone: unlike the friend and group listings, the answer's cursor is not
// handed on.
Task<std::vector<ApiUserGroup>> GameServerClient::ListUserGroupsAsync(GameServerSession session, std::string userId,
                                                                      std::optional<int> state, int limit,
                                                                      std::string cursor) const {
    const Json answer = co_await SendBearer(address, session,
                                            {"GET", "/v2/user/" + Path(userId) + "/group", Page(limit, state, cursor)});
    co_return List(answer, "user_groups",
                   [](const Json& item) { return ApiUserGroup{ReadGroup(item["group"]), Number(item, "state")}; });
}

// The mirror of the listing above: here each entry pairs a user with the state of that user's
// membership.
Task<std::vector<ApiGroupUser>> GameServerClient::ListGroupUsersAsync(GameServerSession session, std::string groupId,
                                                                      std::optional<int> state, int limit,
                                                                      std::string cursor) const {
    const Json answer = co_await SendBearer(
        address, session, {"GET", "/v2/group/" + Path(groupId) + "/user", Page(limit, state, cursor)});
    co_return List(answer, "group_users",
                   [](const Json& item) { return ApiGroupUser{ReadUser(item["user"]), Number(item, "state")}; });
}

// The session's token says who joins, so the body is an empty JSON object.
Task<> GameServerClient::JoinGroupAsync(GameServerSession session, std::string groupId) const {
    return Discard(SendBearer(address, session, {"POST", "/v2/group/" + Path(groupId) + "/join", {}, Json::Object()}));
}

Task<> GameServerClient::LeaveGroupAsync(GameServerSession session, std::string groupId) const {
    return Discard(SendBearer(address, session, {"POST", "/v2/group/" + Path(groupId) + "/leave", {}, Json::Object()}));
}

// Has neither query nor body; the request goes out with empty text where join and leave send `{}`.
Task<> GameServerClient::DeleteGroupAsync(GameServerSession session, std::string groupId) const {
    return Discard(SendBearer(address, session, {"DELETE", "/v2/group/" + Path(groupId)}));
}

namespace {

// The ids go into the query and not the body: kicking u1 and u2 from g1 posts to
// `/v2/group/g1/kick?user_ids=u1&user_ids=u2&`. The route and query are built before this returns,
// so the view and the references are not used afterwards.
Task<> GroupUsersCall(GameServerAddress address, const GameServerSession& session, std::string_view action,
                      const std::string& groupId, const GameServerClient::Ids& userIds) {
    return Discard(SendBearer(std::move(address), session,
                              {"POST", fmt::format("/v2/group/{}/{}", Path(groupId), action),
                               Query().AddAll("user_ids", userIds), Json::Object()}));
}

}  // namespace

// This and the four methods below differ only in the action word, which is the last part of the
// server's route and must match it exactly.
Task<> GameServerClient::AddGroupUsersAsync(GameServerSession session, std::string groupId, Ids userIds) const {
    return GroupUsersCall(address, session, "add", groupId, userIds);
}

Task<> GameServerClient::KickGroupUsersAsync(GameServerSession session, std::string groupId, Ids userIds) const {
    return GroupUsersCall(address, session, "kick", groupId, userIds);
}

Task<> GameServerClient::PromoteGroupUsersAsync(GameServerSession session, std::string groupId, Ids userIds) const {
    return GroupUsersCall(address, session, "promote", groupId, userIds);
}

Task<> GameServerClient::DemoteGroupUsersAsync(GameServerSession session, std::string groupId, Ids userIds) const {
    return GroupUsersCall(address, session, "demote", groupId, userIds);
}

Task<> GameServerClient::BanGroupUsersAsync(GameServerSession session, std::string groupId, Ids userIds) const {
    return GroupUsersCall(address, session, "ban", groupId, userIds);
}

Task<ApiChannelMessageList> GameServerClient::ListChannelMessagesAsync(GameServerSession session, std::string channelId,
                                                                       int limit, bool forward,
                                                                       std::string cursor) const {
    Query query;
    query.Add("limit", std::to_string(limit));
    query.Add("forward", forward ? "true" : "false");
    query.AddIfSet("cursor", cursor);
    const Json answer = co_await SendBearer(address, session, {"GET", "/v2/channel/" + Path(channelId), query});
    // Both cursors are handed on, and a later call continues from the one it passes as `cursor`.
    co_return ApiChannelMessageList{.messages = List(answer, "messages", ReadChannelMessage),
                                    .nextCursor = Text(answer, "next_cursor"),
                                    .prevCursor = Text(answer, "prev_cursor")};
}

}  // namespace glimmer::inline platform
