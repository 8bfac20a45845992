// Authentication, links, sessions, the account, users and friends.
#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "platform/storage/crypto.h"
#include "platform/text/strings.h"
#include "standins/game_server/backend.h"
#include "standins/game_server/facebook.h"
#include "standins/game_server/users.h"

namespace glimmer::standins::game_server {
namespace {

constexpr size_t ShortestDeviceId = 10, LongestDeviceId = 128;
// The email's limits count bytes, the password's counts characters: eight two-byte letters are
// long enough.
constexpr size_t ShortestEmail = 10, LongestEmail = 255, ShortestPassword = 8;
// The number of rounds isn't stored beside the hashes, so changing it makes every password already
// stored fail.
constexpr int PasswordRounds = 10'000;
// Both the default and the upper bound of "limit" in `ListFriends`.
constexpr int64_t MostFriends = 1000;

// A missing field and an empty one are refused alike, with the caller's message.
std::string Required(const Json& body, std::string_view name, std::string_view message) {
    std::optional<std::string> value = TextField(body, name);
    if (!value || value->empty()) throw ApiError(Code::InvalidArgument, std::string(message));
    return *value;
}

bool HasBlanksOrControls(std::string_view text) {
    // The cast is needed where char is signed: bytes of letters beyond ASCII would be negative
    // there and count as smaller than a blank.
    return std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

/// Makes the account that an authentication asked for, with the name of the query or a new one.
std::string CreateUser(Call& call, const std::string& displayName = {}, const std::string& avatarUrl = {}) {
    Backend& backend = call.backend;
    // Taken from the query, not from the body; an empty name counts as none.
    std::string username = QueryText(call.request, "username").value_or("");
    if (username.empty()) {
        username = NewUsername(backend);
    } else {
        CheckUsername(backend, username);
    }
    const std::string id = NewUuid();
    // Leaves out email, password and Facebook ID. The callers add their kind of login in the same
    // transaction, so an account and the way into it are written together.
    backend.database.Query(
        "INSERT INTO users (id, username, display_name, avatar_url, create_time, update_time) VALUES (?, ?, ?, ?, ?, "
        "?)",
        {id, username, displayName, avatarUrl, backend.Now(), backend.Now()});
    return id;
}

/// The answer of every authentication: the session, and whether the account is new.
Reply SessionFor(Call& call, const std::string& userId, bool created, const Json& body) {
    const Json vars = TextMapField(body, "vars").value_or(Json::Object());
    Json session = call.backend.NewSession(userId, UsernameOf(call.backend, userId), vars);
    // Set only for a new account; otherwise the field is absent, not false.
    if (created) session.Set("created", true);
    return Reply::Of(session);
}

// `column` goes into the SQL as text, since a placeholder can only stand for a value. It must
// therefore be a fixed name from the code, never part of a request; `value` is bound.
std::optional<std::string> UserWhere(Backend& backend, std::string_view column, const std::string& value) {
    const std::vector<SqlRow> rows =
        backend.database.Query(fmt::format("SELECT id FROM users WHERE {} = ?", column), {value});
    if (rows.empty()) return std::nullopt;
    return rows.front().Text(0);
}

// Called once no account was found. With create=false in the query it throws; otherwise, also when
// "create" is absent, it returns and the caller goes on to make the account.
void Unknown(Call& call) {
    if (!QueryBool(call.request, "create").value_or(true)) throw ApiError(Code::NotFound, "User account not found.");
}

Reply AuthenticateDevice(Call& call) {
    const Json body = ObjectBody(call.request);
    const std::string id = Required(body, "id", "Device ID is required.");
    if (id.size() < ShortestDeviceId || id.size() > LongestDeviceId) {
        throw ApiError(Code::InvalidArgument, "Device ID invalid, must be 10-128 bytes.");
    }
    if (HasBlanksOrControls(id)) {
        throw ApiError(Code::InvalidArgument, "Device ID invalid, no spaces or control characters allowed.");
    }
    Backend& backend = call.backend;
    // Look-up and inserts share one transaction, so that the answer to "is this device known"
    // still holds when the account is made.
    return backend.database.Transaction([&] {
        const std::vector<SqlRow> known = backend.database.Query("SELECT user_id FROM devices WHERE id = ?", {id});
        // For a known device the "create" and "username" of the query are not looked at.
        if (!known.empty()) return SessionFor(call, known.front().Text(0), false, body);
        Unknown(call);
        const std::string userId = CreateUser(call);
        backend.database.Query("INSERT INTO devices (id, user_id) VALUES (?, ?)", {id, userId});
        return SessionFor(call, userId, true, body);
    });
}

// Used both to store and to check, so the two can't drift apart in rounds or spelling.
std::string PasswordHashText(std::string_view password, std::string_view salt) {
    return ToHex(PasswordHash(password, salt, PasswordRounds));
}

Reply AuthenticateEmail(Call& call) {
    const Json body = ObjectBody(call.request);
    // Lower case for look-up and storage alike, so that an address typed with capitals finds the
    // same account. The password is taken as it is.
    const std::string email = ToLower(Required(body, "email", "Email address is required."));
    const std::string password = Required(body, "password", "Password is required.");
    if (email.size() < ShortestEmail || email.size() > LongestEmail) {
        throw ApiError(Code::InvalidArgument, "Invalid email address, must be 10-255 bytes.");
    }
    if (!Contains(email, "@") || HasBlanksOrControls(email)) {
        throw ApiError(Code::InvalidArgument, "Invalid email address format.");
    }
    // Applies to a login as much as to a new account: a short password is refused here before any
    // look-up.
    if (Utf8Length(password) < ShortestPassword) {
        throw ApiError(Code::InvalidArgument, "Password must be at least 8 characters long.");
    }
    Backend& backend = call.backend;
    return backend.database.Transaction([&] {
        const std::vector<SqlRow> known =
            backend.database.Query("SELECT id, password_salt, password_hash FROM users WHERE email = ?", {email});
        if (!known.empty()) {
            // Hashes the given password with the stored salt. A wrong one ends here and never
            // leads to a new account, whatever "create" says. Salt and hash are present because
            // they are written in the same UPDATE as the email.
            if (!SameSecret(PasswordHashText(password, known.front().Text(1)), known.front().Text(2))) {
                throw ApiError(Code::Unauthenticated, "Invalid credentials.");
            }
            return SessionFor(call, known.front().Text(0), false, body);
        }
        Unknown(call);
        const std::string userId = CreateUser(call);
        // New for each account, so that equal passwords get different hashes. The salt is the text
        // of 32 hex digits, not the 16 bytes behind it; the check reads that same text back.
        const std::string salt = ToHex(RandomBytes(16));
        backend.database.Query("UPDATE users SET email = ?, password_salt = ?, password_hash = ? WHERE id = ?",
                               {email, salt, PasswordHashText(password, salt), userId});
        return SessionFor(call, userId, true, body);
    });
}

// Both callers ask this before they open their transaction, so a refused token changes no row.
FacebookProfile CheckFacebook(Call& call, const std::string& token) {
    std::optional<FacebookProfile> profile = AskFacebookWhoseToken(call.backend.options.facebookGraphUrl, token);
    if (!profile) throw ApiError(Code::Unauthenticated, "Could not authenticate Facebook profile.");
    return *profile;
}

/// Friends on Facebook who play become friends here, as the "sync" flag asks.
void ImportFacebookFriends(Call& call, const std::string& userId, const std::string& token) {
    // No flag means no import here, whereas `LinkFacebook` takes a missing flag as yes.
    if (!QueryBool(call.request, "sync").value_or(false)) return;
    for (const std::string& facebookId : AskFacebookForFriends(call.backend.options.facebookGraphUrl, token)) {
        // A friend without an account here is passed over, not created.
        if (const std::optional<std::string> friendId = UserWhere(call.backend, "facebook_id", facebookId)) {
            Befriend(call.backend, userId, *friendId);
        }
    }
}

Reply AuthenticateFacebook(Call& call) {
    const Json body = ObjectBody(call.request);
    const std::string token = Required(body, "token", "Access token is required.");
    const FacebookProfile profile = CheckFacebook(call, token);
    Backend& backend = call.backend;
    return backend.database.Transaction([&] {
        // A known player keeps the name and picture stored here; the profile's are used only when
        // the account is made, so a login doesn't undo changes from `UpdateAccount`.
        if (const std::optional<std::string> known = UserWhere(backend, "facebook_id", profile.id)) {
            ImportFacebookFriends(call, *known, token);
            return SessionFor(call, *known, false, body);
        }
        Unknown(call);
        const std::string userId = CreateUser(call, profile.name, profile.pictureUrl);
        backend.database.Query("UPDATE users SET facebook_id = ? WHERE id = ?", {profile.id, userId});
        ImportFacebookFriends(call, userId, token);
        return SessionFor(call, userId, true, body);
    });
}

Reply LinkFacebook(Call& call) {
    const Json body = ObjectBody(call.request);
    const std::string token = Required(body, "token", "Access token is required.");
    const FacebookProfile profile = CheckFacebook(call, token);
    Backend& backend = call.backend;
    return backend.database.Transaction([&] {
        const std::optional<std::string> holder = UserWhere(backend, "facebook_id", profile.id);
        // Linking the ID that this account already holds goes through. An account linked to
        // another Facebook ID has it replaced by the new one.
        if (holder && *holder != call.UserId()) throw ApiError(Code::AlreadyExists, "Facebook ID is already in use.");
        backend.database.Query("UPDATE users SET facebook_id = ?, update_time = ? WHERE id = ?",
                               {profile.id, backend.Now(), call.UserId()});
        if (QueryBool(call.request, "sync").value_or(true)) {
            for (const std::string& facebookId : AskFacebookForFriends(backend.options.facebookGraphUrl, token)) {
                if (const std::optional<std::string> friendId = UserWhere(backend, "facebook_id", facebookId)) {
                    Befriend(backend, call.UserId(), *friendId);
                }
            }
        }
        return Empty();
    });
}

Reply RefreshSession(Call& call) {
    const Json body = ObjectBody(call.request);
    const std::string token = Required(body, "token", "Refresh token is required.");
    const std::optional<Claims> claims = VerifyToken(token, call.backend.refreshSecret, call.backend.Now());
    // The user is looked up as well, because a token can still verify when its account no longer
    // exists.
    if (!claims || !FindUser(call.backend, claims->userId)) {
        throw ApiError(Code::Unauthenticated, "Refresh token invalid or expired.");
    }
    // Vars given, even `{}`, replace those of the token; none given keeps them.
    const Json vars = TextMapField(body, "vars").value_or(claims->vars);
    return Reply::Of(call.backend.NewSession(claims->userId, UsernameOf(call.backend, claims->userId), vars));
}

Reply GetAccount(Call& call) {
    Backend& backend = call.backend;
    const std::optional<Json> user = FindUser(backend, call.UserId());
    if (!user) throw ApiError(Code::NotFound, "Account not found.");
    // The wallet is a text that holds JSON, not an object.
    Json account = Json::Object({{"user", *user}, {"wallet", "{}"}});
    // `email.front()` below relies on the check above, which has shown that the account's row
    // exists.
    const std::vector<SqlRow> email = backend.database.Query("SELECT email FROM users WHERE id = ?", {call.UserId()});
    SetUnlessZero(account, "email", email.front().Text(0));
    Json devices = Json::Array();
    for (const SqlRow& device :
         backend.database.Query("SELECT id FROM devices WHERE user_id = ? ORDER BY id", {call.UserId()})) {
        devices.Add(Json::Object({{"id", device.Text(0)}}));
    }
    // An empty list is left out of the answer, not sent as []; users and friends below follow the
    // same rule.
    if (devices.Size() > 0) account.Set("devices", devices);
    return Reply::Of(account);
}

Reply UpdateAccount(Call& call) {
    const Json body = ObjectBody(call.request);
    Backend& backend = call.backend;
    return backend.database.Transaction([&] {
        // Only fields that the body holds are changed. For those in the loop below, an empty text
        // counts as given and clears the column.
        if (const std::optional<std::string> username = TextField(body, "username")) {
            CheckUsername(backend, *username, call.UserId());
            backend.database.Query("UPDATE users SET username = ? WHERE id = ?", {*username, call.UserId()});
        }
        // Each name serves as JSON field and as column, and enters the SQL as text, so the list
        // must hold only literals that name real columns.
        for (const char* field : {"display_name", "avatar_url", "lang_tag", "location", "timezone"}) {
            if (const std::optional<std::string> value = TextField(body, field)) {
                backend.database.Query(fmt::format("UPDATE users SET {} = ? WHERE id = ?", field),
                                       {*value, call.UserId()});
            }
        }
        // Written even if the body named no field at all.
        backend.database.Query("UPDATE users SET update_time = ? WHERE id = ?", {backend.Now(), call.UserId()});
        return Empty();
    });
}

Reply GetUsers(Call& call) {
    Backend& backend = call.backend;
    // Pairs of column and value, so that one loop serves all three ways to ask. They also set the
    // order of the answer: ids, then usernames, then Facebook IDs.
    std::vector<std::pair<std::string_view, std::string>> wanted;
    for (const std::string& id : QueryList(call.request, "ids")) {
        // One malformed id fails the whole request, while a well-formed one that nobody has is
        // just missing from the answer.
        if (!IsUuid(id)) throw ApiError(Code::InvalidArgument, fmt::format("ID '{}' is not a valid system ID.", id));
        wanted.emplace_back("id", id);
    }
    for (const std::string& name : QueryList(call.request, "usernames")) wanted.emplace_back("username", name);
    for (const std::string& id : QueryList(call.request, "facebook_ids")) wanted.emplace_back("facebook_id", id);
    Json users = Json::Array();
    std::set<std::string> seen;
    for (const auto& [column, value] : wanted) {
        const std::vector<SqlRow> rows =
            backend.database.Query(fmt::format("SELECT {} FROM users WHERE {} = ?", UserColumns, column), {value});
        // Someone asked for both by id and by username is listed once, as the insertion succeeds
        // only the first time. This needs the id to be the first of `UserColumns`.
        if (!rows.empty() && seen.insert(rows.front().Text(0)).second) users.Add(UserJson(backend, rows.front()));
    }
    Json answer = Json::Object();
    if (users.Size() > 0) answer.Set("users", users);
    return Reply::Of(answer);
}

Reply ListFriends(Call& call) {
    Backend& backend = call.backend;
    const int64_t limit = QueryInteger(call.request, "limit").value_or(MostFriends);
    if (limit < 1 || limit > MostFriends) {
        throw ApiError(Code::InvalidArgument, "Invalid limit - limit must be between 1 and 1000.");
    }
    const std::optional<int64_t> state = QueryInteger(call.request, "state");
    if (state && (*state < 0 || *state > 3)) {
        throw ApiError(Code::InvalidArgument, "Invalid state - state must be between 0 and 3.");
    }
    // The cursor is a plain offset written as text; one that can't be read starts the list from
    // the beginning.
    const int64_t offset = TryParse<int64_t>(QueryText(call.request, "cursor").value_or("")).value_or(0);
    // A state of -1 means no filter, as the first comparison then lets every row through. One row
    // more than the limit is fetched to learn whether others follow. With five friends and a limit
    // of 2, the first call reads three rows, shows two and gives cursor "2"; the next gives "4";
    // the last reads one row and gives no cursor.
    const std::vector<SqlRow> edges = backend.database.Query(
        "SELECT friend_id, state, update_time FROM friends WHERE user_id = ? AND (? < 0 OR state = ?) "
        "ORDER BY position LIMIT ? OFFSET ?",
        {call.UserId(), state.value_or(-1), state.value_or(-1), limit + 1, std::max<int64_t>(offset, 0)});
    Json friends = Json::Array();
    for (size_t at = 0; at < edges.size() && static_cast<int64_t>(at) < limit; ++at) {
        const std::optional<Json> user = FindUser(backend, edges[at].Text(0));
        // The skipped row still counts towards the page, which may come out short, but the offset
        // in the cursor stays right.
        if (!user) continue;
        Json entry = Json::Object({{"user", *user}});
        entry.Set("state", edges[at].Int(1));
        entry.Set("update_time", Timestamp(FromUnixSeconds(edges[at].Int(2))));
        friends.Add(entry);
    }
    Json answer = Json::Object();
    if (friends.Size() > 0) answer.Set("friends", friends);
    if (static_cast<int64_t>(edges.size()) > limit) answer.Set("cursor", std::to_string(offset + limit));
    return Reply::Of(answer);
}

}  // namespace

// Handlers that call `UserId()` stand under Auth::Session. Those under Auth::ServerKey work out
// the user from the body; the refresh is among them, so it can be asked for when the old session
// has already ended.
void AddAccountRoutes(Router& router) {
    router.Add("POST", "/v2/account/authenticate/device", Auth::ServerKey, AuthenticateDevice);
    router.Add("POST", "/v2/account/authenticate/email", Auth::ServerKey, AuthenticateEmail);
    router.Add("POST", "/v2/account/authenticate/facebook", Auth::ServerKey, AuthenticateFacebook);
    router.Add("POST", "/v2/account/session/refresh", Auth::ServerKey, RefreshSession);
    router.Add("POST", "/v2/account/link/facebook", Auth::Session, LinkFacebook);
    router.Add("GET", "/v2/account", Auth::Session, GetAccount);
    router.Add("PUT", "/v2/account", Auth::Session, UpdateAccount);
    router.Add("GET", "/v2/user", Auth::Session, GetUsers);
    router.Add("GET", "/v2/friend", Auth::Session, ListFriends);
}

}  // namespace glimmer::standins::game_server
