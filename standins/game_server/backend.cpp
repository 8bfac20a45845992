/*
 * Holds what the server's calls share and takes each request from its path to its reply. A Backend
 * opens the database with the schema and then settles its two signing secrets, which NewSession
 * signs token pairs with. Router::Answer hands a request to Dispatch, which finds the first entry
 * matching its method and path, has Authorise check the credentials and then runs the route.
 * Exceptions derived from std::exception become error replies there, so Answer can go on to settle
 * the queued socket messages by the reply's status.
 */
#include "standins/game_server/backend.h"

#include "platform/runtime/log.h"
#include "platform/storage/crypto.h"
#include "platform/text/strings.h"
#include "standins/record.h"

namespace glimmer::standins::game_server {
namespace {

// Each statement may run again on a file that already has the tables. The UNIQUE facebook_id and
// email may be NULL for many users at once, as SQLite counts NULLs as distinct. The triggers keep
// one board_scores row for each score in use on a board: when one of two records at 50 moves to
// 70, the 50 row drops from 2 to 1 and a 70 row starts at 1. A count that reaches 0 takes its row
// with it.
constexpr std::string_view Schema = R"(
CREATE TABLE IF NOT EXISTS secrets (name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS users (
    id TEXT PRIMARY KEY, username TEXT NOT NULL UNIQUE, display_name TEXT NOT NULL DEFAULT '',
    avatar_url TEXT NOT NULL DEFAULT '', lang_tag TEXT NOT NULL DEFAULT 'en', location TEXT NOT NULL DEFAULT '',
    timezone TEXT NOT NULL DEFAULT '', metadata TEXT NOT NULL DEFAULT '{}', facebook_id TEXT UNIQUE,
    email TEXT UNIQUE, password_salt TEXT, password_hash TEXT, create_time INTEGER NOT NULL,
    update_time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS devices (id TEXT PRIMARY KEY, user_id TEXT NOT NULL REFERENCES users(id));
CREATE TABLE IF NOT EXISTS friends (
    user_id TEXT NOT NULL, friend_id TEXT NOT NULL, state INTEGER NOT NULL, position INTEGER NOT NULL,
    update_time INTEGER NOT NULL, PRIMARY KEY (user_id, friend_id));
CREATE TABLE IF NOT EXISTS storage (
    collection TEXT NOT NULL, key TEXT NOT NULL, user_id TEXT NOT NULL, value TEXT NOT NULL, version TEXT NOT NULL,
    permission_read INTEGER NOT NULL, permission_write INTEGER NOT NULL, create_time INTEGER NOT NULL,
    update_time INTEGER NOT NULL, PRIMARY KEY (collection, key, user_id));
CREATE TABLE IF NOT EXISTS leaderboards (
    id TEXT PRIMARY KEY, sort_order INTEGER NOT NULL, operator INTEGER NOT NULL, create_time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS records (
    leaderboard_id TEXT NOT NULL REFERENCES leaderboards(id), owner_id TEXT NOT NULL, username TEXT NOT NULL,
    score INTEGER NOT NULL, subscore INTEGER NOT NULL, num_score INTEGER NOT NULL, metadata TEXT NOT NULL,
    create_time INTEGER NOT NULL, update_time INTEGER NOT NULL, PRIMARY KEY (leaderboard_id, owner_id));
DROP INDEX IF EXISTS records_by_rank;
CREATE INDEX IF NOT EXISTS records_in_rank_order
    ON records (leaderboard_id, score DESC, subscore DESC, update_time, owner_id);
CREATE INDEX IF NOT EXISTS records_by_owner ON records (owner_id);
CREATE TABLE IF NOT EXISTS board_scores (
    leaderboard_id TEXT NOT NULL, score INTEGER NOT NULL, records INTEGER NOT NULL,
    PRIMARY KEY (leaderboard_id, score)) WITHOUT ROWID;
CREATE TRIGGER IF NOT EXISTS record_added AFTER INSERT ON records BEGIN
    INSERT INTO board_scores VALUES (NEW.leaderboard_id, NEW.score, 1) ON CONFLICT DO UPDATE SET records = records + 1;
END;
CREATE TRIGGER IF NOT EXISTS record_removed AFTER DELETE ON records BEGIN
    UPDATE board_scores SET records = records - 1 WHERE leaderboard_id = OLD.leaderboard_id AND score = OLD.score;
    DELETE FROM board_scores WHERE leaderboard_id = OLD.leaderboard_id AND score = OLD.score AND records = 0;
END;
CREATE TRIGGER IF NOT EXISTS record_rescored AFTER UPDATE OF leaderboard_id, score ON records BEGIN
    UPDATE board_scores SET records = records - 1 WHERE leaderboard_id = OLD.leaderboard_id AND score = OLD.score;
    DELETE FROM board_scores WHERE leaderboard_id = OLD.leaderboard_id AND score = OLD.score AND records = 0;
    INSERT INTO board_scores VALUES (NEW.leaderboard_id, NEW.score, 1) ON CONFLICT DO UPDATE SET records = records + 1;
END;
CREATE TABLE IF NOT EXISTS groups (
    id TEXT PRIMARY KEY, creator_id TEXT NOT NULL, name TEXT NOT NULL UNIQUE, description TEXT NOT NULL,
    lang_tag TEXT NOT NULL, metadata TEXT NOT NULL, avatar_url TEXT NOT NULL, open INTEGER NOT NULL,
    edge_count INTEGER NOT NULL, max_count INTEGER NOT NULL, create_time INTEGER NOT NULL,
    update_time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS group_users (
    group_id TEXT NOT NULL REFERENCES groups(id) ON DELETE CASCADE, user_id TEXT NOT NULL, state INTEGER NOT NULL,
    position INTEGER NOT NULL, update_time INTEGER NOT NULL, PRIMARY KEY (group_id, user_id));
CREATE TABLE IF NOT EXISTS channel_messages (
    id TEXT PRIMARY KEY, channel_id TEXT NOT NULL, group_id TEXT NOT NULL, code INTEGER NOT NULL,
    sender_id TEXT NOT NULL, username TEXT NOT NULL, content TEXT NOT NULL, create_time INTEGER NOT NULL,
    update_time INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS channel_history ON channel_messages (channel_id, create_time);
CREATE TABLE IF NOT EXISTS notifications (
    id TEXT PRIMARY KEY, user_id TEXT NOT NULL, subject TEXT NOT NULL, content TEXT NOT NULL, code INTEGER NOT NULL,
    sender_id TEXT NOT NULL, create_time INTEGER NOT NULL);
)";

// Random bytes in a secret made by KeptSecret; written as hex they take 64 characters.
constexpr size_t SecretBytes = 32;

/// Counted anew at every start, for a file written before the counts were kept.
constexpr std::string_view Recount = R"(
BEGIN IMMEDIATE;
DELETE FROM board_scores;
INSERT INTO board_scores SELECT leaderboard_id, score, COUNT(*) FROM records GROUP BY leaderboard_id, score;
COMMIT;
)";

// Cuts route patterns and request paths alike, so a slash at either end makes no difference:
// "/v2/group/{}/join" gives "v2", "group", "{}" and "join".
std::vector<std::string> SplitPath(std::string_view path) {
    return Split(Trim(path, "/"), '/');
}

Reply Unauthenticated(std::string_view message) {
    return ErrorReply(Code::Unauthenticated, message);
}

// Gives what follows the scheme's name in the authorisation header, or nothing when the header is
// absent or names another scheme. The space belongs to the prefix, so a longer scheme name that
// merely begins the same does not match.
std::optional<std::string> Credential(const Request& request, std::string_view scheme) {
    const auto header = request.headers.find("authorization");
    if (header == request.headers.end()) return std::nullopt;
    const std::string prefix = std::string(scheme) + " ";
    if (!header->second.starts_with(prefix)) return std::nullopt;
    return Trim(std::string_view(header->second).substr(prefix.size()));
}

/// The check before a route runs: nothing when it may go on.
std::optional<Reply> Authorise(Call& call, Auth auth, bool isRpc) {
    if (auth == Auth::ServerKey) {
        const std::optional<std::string> basic = Credential(call.request, "Basic");
        if (!basic) return Unauthenticated("Server key required");
        std::string decoded;
        // Caught here so that malformed Base64 is refused like a wrong key instead of leaving the
        // function as an exception.
        try {
            decoded = FromBase64(*basic);
        } catch (const FormatError&) {
            return Unauthenticated("Server key invalid");
        }
        // Basic credentials read "user:password" and the key is the user part, so "abc:" and
        // "abc:xyz" both present "abc". With no colon, find gives npos and the whole text is
        // compared.
        if (!SameSecret(decoded.substr(0, decoded.find(':')), call.backend.options.serverKey)) {
            return Unauthenticated("Server key invalid");
        }
    }
    if (auth == Auth::Session) {
        const std::optional<std::string> bearer = Credential(call.request, "Bearer");
        if (!bearer) {
            // RPC paths have an error body of their own, so a refused session is answered in the
            // form that the path's callers read.
            return isRpc ? RpcErrorReply(Code::Unauthenticated, "Auth token or HTTP key required")
                         : Unauthenticated("Auth token required");
        }
        std::optional<Claims> claims = VerifyToken(*bearer, call.backend.tokenSecret, call.backend.Now());
        // The mode in which every session has run out, as after a restart of a real server with a new key.
        if (call.request.mode == UnauthorizedMode) claims.reset();
        // A token shows only what was signed at the time. The user must still have a row, or a
        // token would go on working after its user was deleted.
        if (claims && call.backend.database.Query("SELECT 1 FROM users WHERE id = ?", {claims->userId}).empty()) {
            claims.reset();
        }
        if (!claims)
            return isRpc ? RpcErrorReply(Code::Unauthenticated, "Auth token invalid")
                         : Unauthenticated("Auth token invalid");
        // The claims are moved in only after every check has passed. For the other two kinds of
        // Auth the session keeps its default value, so UserId means something only in Session
        // routes.
        call.session = std::move(*claims);
    }
    return std::nullopt;
}

/// The body as the request log keeps it: passwords and tokens blanked.
std::optional<std::string> WithoutSecrets(const Request& request) {
    // Gives nothing when the body is not a JSON object or has none of the listed keys at its top
    // level; otherwise gives the whole body again with those values replaced.
    Json body;
    try {
        body = Json::Parse(request.body);
    } catch (const JsonError&) {
        return std::nullopt;
    }
    if (!body.IsObject()) return std::nullopt;
    bool changed = false;
    for (const char* secret : {"password", "token", "refresh_token"}) {
        if (body.Contains(secret)) body.Set(secret, "(secret)"), changed = true;
    }
    if (!changed) return std::nullopt;
    return body.ToString();
}

}  // namespace

// The secrets are set in the body and not in the initialiser list: they are declared before the
// database, so they would be initialised before KeptSecret had anything to query. The clock is
// held by reference and must outlive the Backend.
Backend::Backend(const Clock& clock, Options options, const std::filesystem::path& databaseFile)
    : options(std::move(options)), database(Open(databaseFile)), clock(clock) {
    // The parameter of the same name has been moved from by now, so the member has to be named
    // through this.
    tokenSecret = KeptSecret("token", this->options.tokenSecret);
    refreshSecret = KeptSecret("refresh", this->options.refreshSecret);
}

// Static, because it runs while the Backend is still being built. The recount comes after the
// schema, which creates the tables it reads and fills, and its transaction keeps the emptied
// counts from being seen by other connections.
SqlDatabase Backend::Open(const std::filesystem::path& file) {
    return OpenRecordAt(file, std::string(Schema) + std::string(Recount), "Game server");
}

// A given secret wins and is not stored. Otherwise the row kept under this name is used, and only
// when there is none is a new secret made and stored before it is returned, so that the next start
// finds the same one.
std::string Backend::KeptSecret(const std::string& name, const std::string& given) {
    if (!given.empty()) return given;
    const std::vector<SqlRow> kept = database.Query("SELECT value FROM secrets WHERE name = ?", {name});
    if (!kept.empty()) return kept.front().Text(0);
    const std::string made = ToHex(RandomBytes(SecretBytes));
    database.Query("INSERT INTO secrets (name, value) VALUES (?, ?)", {name, made});
    return made;
}

// Whole seconds since the Unix epoch, rounded down. Two writes within one second therefore get the
// same time, and for records the rank order then falls through to owner_id.
int64_t Backend::Now() const {
    return std::chrono::floor<std::chrono::seconds>(clock.UtcNow()).time_since_epoch().count();
}

// Both tokens carry the same id, user and issue time, and differ in expiry and signing secret. At
// 1000, with 60 and 3600 seconds in the options, they expire at 1060 and 4600.
Json Backend::NewSession(const std::string& userId, const std::string& username, const Json& vars) {
    const int64_t now = Now();
    Claims claims{.tokenId = NewUuid(), .userId = userId, .username = username, .vars = vars, .issued = now};
    claims.expires = now + options.tokenSeconds;
    const std::string token = SignToken(claims, tokenSecret);
    // The claims are reused, so the first token must be signed before this changes the expiry.
    // Authorise verifies with tokenSecret, so a refresh token does not pass as a session while the
    // two secrets differ.
    claims.expires = now + options.refreshSeconds;
    return Json::Object({{"token", token}, {"refresh_token", SignToken(claims, refreshSecret)}});
}

// Entries are tried in the order they were added, so a fixed path must be added before a pattern
// whose "{}" would also match it.
void Router::Add(std::string method, std::string path, Auth auth, Route route) {
    entries.push_back({std::move(method), SplitPath(path), auth, std::move(route)});
}

Reply Router::Answer(Backend& backend, const Request& request) const {
    // Failures come back as replies, so the flush is reached after a failed call too and is told
    // of it.
    Reply reply = Dispatch(backend, request);
    // What a call pushed to sockets goes out only when it succeeded.
    backend.realtime.Flush(reply.status < 400);
    reply.loggedRequestBody = WithoutSecrets(request);
    return reply;
}

Reply Router::Dispatch(Backend& backend, const Request& request) const {
    const std::vector<std::string> segments = SplitPath(request.path);
    // Worked out before any route is matched, because the refusal and the ApiError handler below
    // both need it to choose the form of the error.
    const bool isRpc = segments.size() >= 2 && segments[0] == "v2" && segments[1] == "rpc";
    try {
        for (const Entry& entry : entries) {
            // The lengths must agree, so "{}" stands for exactly one segment: "/v2/group/7/join"
            // fits "/v2/group/{}/join" and leaves "7" in pathValues.
            if (entry.method != request.method || entry.segments.size() != segments.size()) continue;
            // A new Call for each entry, so that values gathered from a pattern that failed
            // halfway do not reach the next one.
            Call call{.backend = backend, .request = request};
            bool matches = true;
            for (size_t at = 0; at < segments.size() && matches; ++at) {
                if (entry.segments[at] == "{}") {
                    call.pathValues.push_back(segments[at]);
                } else {
                    matches = entry.segments[at] == segments[at];
                }
            }
            if (!matches) continue;
            // Credentials are checked only once a route has matched, so an unknown path is
            // answered with NotFound whatever the request presents.
            if (std::optional<Reply> refusal = Authorise(call, entry.auth, isRpc)) return *refusal;
            return entry.route(call);
        }
        return ErrorReply(Code::NotFound, "Not Found");
    } catch (const ApiError& error) {
        // Routes refuse a call by throwing ApiError, whose code and text go to the client. This
        // handler must stand before the general one to be chosen for them.
        return isRpc ? RpcErrorReply(error.code, error.what()) : ErrorReply(error.code, error.what());
    } catch (const std::exception& error) {
        // The details go to the log, and the client is told only that something failed.
        Log::Error("Game server | {} {} failed: {}", request.method, request.path, error.what());
        return ErrorReply(Code::Internal, "Internal error");
    }
}

}  // namespace glimmer::standins::game_server
