/*
 * Plays a game backend over HTTP, with logins, player data, statistics, friends, one script
 * function and file storage, all kept in a single SQLite database. A request enters through the
 * call operator of Cloud, and Answer checks and dispatches it. Calls report failure by throwing
 * CallError, which becomes the error envelope in one place, while the storage addresses reply in
 * their own plain form. A login comes first, because the ticket and token it issues identify the
 * caller afterwards. A file takes three steps in order: initiate, PUT to the address received,
 * finalize.
 */
#include "standins/cloud_server.h"

#include <chrono>
#include <map>

#include <fmt/chrono.h>

#include "platform/net/http.h"
#include "platform/runtime/log.h"
#include "platform/storage/crypto.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/storage/settings.h"
#include "platform/storage/sql_database.h"
#include "platform/text/strings.h"
#include "standins/facebook_server.h"
#include "standins/record.h"
#include "standins/stand_ins.h"

namespace glimmer::standins {
namespace {

using std::chrono::seconds;

// In seconds, a session lasts 86,400, an upload slot 300 and a signed download address 3,600.
constexpr std::int64_t TicketSeconds = 24 * 3600, UploadSeconds = 5 * 60, DownloadSeconds = 60 * 60;
// LongestValue is compared with the size of a std::string and so counts bytes: text outside ASCII
// reaches it with fewer characters.
constexpr size_t MostKeysPerUpdate = 10, LongestValue = 300'000;
constexpr std::string_view EntityType = "title_player_account";
// Each statement skips a table that exists, so the schema can run at every start, but a column
// added here does not reach a database that already has the table. The primary keys over player
// and key or name are what let the REPLACE statements below overwrite a row instead of adding one.
// Sessions, userData and files are written without column names, so their column order has to
// match those statements. In uploads, a null content marks a slot that nothing has been sent to
// yet.
constexpr std::string_view Schema = R"(
    CREATE TABLE IF NOT EXISTS players (
        id TEXT PRIMARY KEY, entity TEXT UNIQUE NOT NULL, facebook TEXT, apple TEXT, name TEXT NOT NULL DEFAULT '',
        created INTEGER NOT NULL, lastLogin INTEGER, deleted INTEGER NOT NULL DEFAULT 0,
        dataVersion INTEGER NOT NULL DEFAULT 0, profileVersion INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE IF NOT EXISTS sessions (
        ticket TEXT PRIMARY KEY, entityToken TEXT UNIQUE NOT NULL, player TEXT NOT NULL, expires INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS userData (
        player TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, updated INTEGER NOT NULL,
        permission TEXT NOT NULL, PRIMARY KEY (player, key));
    CREATE TABLE IF NOT EXISTS statistics (
        player TEXT NOT NULL, name TEXT NOT NULL, value INTEGER NOT NULL, version INTEGER NOT NULL DEFAULT 0,
        PRIMARY KEY (player, name));
    CREATE TABLE IF NOT EXISTS files (
        player TEXT NOT NULL, name TEXT NOT NULL, content BLOB NOT NULL, modified INTEGER NOT NULL,
        PRIMARY KEY (player, name));
    CREATE TABLE IF NOT EXISTS uploads (
        player TEXT NOT NULL, name TEXT NOT NULL, slot TEXT UNIQUE NOT NULL, expires INTEGER NOT NULL,
        content BLOB, PRIMARY KEY (player, name));
)";

/// A failed call, answered in the service's error shape.
struct CallError {
    // Goes out twice, as the HTTP status and as "code" in the body; the member named code goes out
    // as "errorCode".
    int status;
    std::string error;
    int code;
    std::string message;
    // Null leaves "errorDetails" out of the body. InvalidParameter fills it with an object that
    // maps the field's name to a list of problems.
    Json details = nullptr;
};

// Also names the statuses of requests refused before they reach a call. One that is not listed,
// such as 409, reads as InternalServerError.
std::string StatusName(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "BadRequest";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "NotFound";
        case 405: return "MethodNotAllowed";
        case 413: return "RequestEntityTooLarge";
        case 414: return "RequestUriTooLong";
        case 431: return "RequestHeaderFieldsTooLarge";
        default: return "InternalServerError";
    }
}

Reply Envelope(const Json& data) {
    return Reply::Of(Json::Object({{"code", 200}, {"status", "OK"}, {"data", data}}));
}

Reply ErrorEnvelope(const CallError& failure) {
    Json body = Json::Object({{"code", failure.status},
                              {"status", StatusName(failure.status)},
                              {"error", failure.error},
                              {"errorCode", failure.code},
                              {"errorMessage", failure.message}});
    if (!failure.details.IsNull()) body.Set("errorDetails", failure.details);
    return Reply::Of(body, failure.status);
}

// Does not return, so the code after a check can rely on the check having held. A missing TitleId
// ends up in the details as the key TitleId with the one entry "The TitleId field is required."
[[noreturn]] void InvalidParameter(std::string_view field, std::string_view problem) {
    throw CallError{400, "InvalidParams", 1000, "Invalid input parameters",
                    Json::Object({{std::string(field), Json::Array({problem})}})};
}

// The result refers into the body, which has to outlive it. An explicit null counts as missing.
// When an integer is asked for, any number passes, fractions too; NeedInt32 is the stricter check.
const Json& Need(const Json& body, std::string_view field, Json::Type type) {
    const Json& value = body[field];
    if (value.IsNull()) InvalidParameter(field, fmt::format("The {} field is required.", field));
    const bool isNumber = type == Json::Type::Integer && value.IsNumber();
    if (value.GetType() != type && !isNumber) InvalidParameter(field, fmt::format("The {} field is malformed.", field));
    return value;
}

// A missing field, a null and an empty text all come back as the empty string, so callers treat
// the three alike. A value of another type is still an error.
std::string OptionalText(const Json& body, std::string_view field) {
    const Json& value = body[field];
    if (value.IsNull()) return {};
    if (!value.IsString()) InvalidParameter(field, fmt::format("The {} field must be a string.", field));
    return value.AsString();
}

std::int64_t NeedInt32(const Json& body, std::string_view field) {
    const Json& value = Need(body, field, Json::Type::Integer);
    // A number such as 1.5 gets through Need and is stopped here, with a message of its own.
    if (value.GetType() != Json::Type::Integer) InvalidParameter(field, "The value must be a whole number.");
    const std::int64_t number = value.AsInt64();
    // The comparison is made on 64 bits, so 2,147,483,648 is refused instead of wrapping to a
    // negative number.
    if (number < INT32_MIN || number > INT32_MAX) InvalidParameter(field, "The value is out of range.");
    return number;
}

// A list that is not required comes back empty when it is missing, and the reading calls take an
// empty list to mean no filter. A required list must be present but may still be empty; a caller
// that needs at least one entry checks that itself.
std::vector<std::string> TextList(const Json& body, std::string_view field, bool required) {
    const Json& value = body[field];
    if (value.IsNull() && !required) return {};
    std::vector<std::string> texts;
    for (const Json& item : Need(body, field, Json::Type::Array).Items()) {
        if (!item.IsString()) InvalidParameter(field, "Every entry must be a string.");
        texts.push_back(item.AsString());
    }
    return texts;
}

/// Tickets, tokens, upload slots and the signing secret: from the system's source, so that none can be foretold from
/// others that a caller has seen.
std::string Hex(size_t digits, bool upper) {
    // A byte gives two digits, so an odd count is rounded up and the surplus cut off: 15 digits
    // take 8 bytes, which make 16 digits, and the last is dropped.
    const std::string text = ToHex(RandomBytes((digits + 1) / 2)).substr(0, digits);
    return upper ? ToUpper(text) : text;
}

// Records hold whole seconds, hence the constant milliseconds: 0 gives 1970-01-01T00:00:00.000Z.
std::string Time(std::int64_t unixSeconds) {
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.000Z", std::chrono::sys_seconds(seconds(unixSeconds)));
}

// Addresses handed out repeat the scheme and host that the caller itself used, so that they can be
// reached from where it runs. Without a host header, the server's own address is used.
std::string Origin(const Request& request) {
    const auto host = request.headers.find("host");
    return fmt::format("{}://{}", request.overTls ? "https" : "http",
                       host == request.headers.end() ? Server::Address : host->second);
}

// The two ids of one player: the tables are keyed by player, while file calls and download
// addresses carry entity. Both are read from the database by way of a session, not taken from the
// request body.
struct Caller {
    std::string player, entity;
};

class Cloud {
public:
    Cloud(StandIns& standIns, std::string titleId)
        : standIns(standIns), titleId(std::move(titleId)), secret(Hex(64, false)) {
        Open();
    }

    // The login's log text and the status are settled after Answer has returned, so they apply to
    // failures as much as to successes.
    Reply operator()(const Request& request) {
        Reply reply = Answer(request);
        if (request.path.starts_with("/Client/LoginWith")) reply.loggedRequestBody = WithoutTokens(request.body);
        // Some clients ask for errors under a 200, and read the status from the body alone.
        const auto asked = request.headers.find("x-reporterrorassuccess");
        // A 404 then travels as a 200 with 404 in the body's "code". Storage replies keep their
        // real status, because their bodies do not carry it.
        if (asked != request.headers.end() && ToLower(asked->second) == "true" && !request.path.starts_with("/blob/")) {
            reply.status = 200;
        }
        return reply;
    }

private:
    /// A login's body for the request log: its social token is a secret.
    static std::string WithoutTokens(const std::string& body) {
        try {
            Json fields = Json::Parse(body);
            for (const char* secret : {"AccessToken", "IdentityToken", "AuthenticationToken"}) {
                if (fields.IsObject() && fields.Contains(secret)) fields.Set(secret, "[hidden]");
            }
            return fields.ToString();
        } catch (const JsonError&) {
            // What cannot be parsed cannot be searched for tokens either, so the whole body is
            // withheld.
            return "[hidden]";
        }
    }

    Reply Answer(const Request& request) {
        try {
            // Storage requests branch off before the checks for POST and JSON, as they are PUT and
            // GET with raw contents.
            if (request.path.starts_with("/blob/")) return Blob(request);
            if (request.method != "POST") throw CallError{405, "NotFound", 1071, "Calls are made with POST"};
            // The service knows its calls before it asks who is calling.
            if (!IsCall(request.path)) throw CallError{404, "NotFound", 1071, "No such call: " + request.path};
            Json body;
            try {
                body = Json::Parse(request.body);
            } catch (const JsonError& error) {
                // Throws a CallError out of the inner handler, which the outer one below turns
                // into the reply.
                InvalidParameter("body", error.what());
            }
            if (!body.IsObject()) InvalidParameter("body", "The body must be a JSON object.");
            return Envelope(Call(request, body));
        } catch (const CallError& failure) {
            return ErrorEnvelope(failure);
        } catch (const JsonError& error) {
            // Reached by JSON errors raised inside a call, since those from parsing the body have
            // already become a CallError.
            return ErrorEnvelope({400, "InvalidParams", 1000, "Invalid input parameters",
                                  Json::Object({{"body", Json::Array({error.what()})}})});
        } catch (const FileError& error) {
            // The cause goes to the log, and the caller gets a general message.
            Log::Error("Cloud | {}", error.what());
            return ErrorEnvelope({500, "InternalServerError", 1110, "The service could not keep its records"});
        }
    }

    /// The calls besides the logins, by path: each is answered for the player whom its ticket or token names.
    using Handler = Json (*)(Cloud&, const Request&, const Caller&, const Json&);
    // Built once, on first use, and shared by all copies of Cloud. The entries are plain function
    // pointers, so the lambdas capture nothing and receive the object as an argument. The
    // transparent std::less lets IsCall search by string_view without creating a string.
    static const std::map<std::string, Handler, std::less<>>& Calls() {
        static const std::map<std::string, Handler, std::less<>> calls{
            {"/Client/GetUserData", [](Cloud& cloud, const Request&, const Caller& caller,
                                       const Json& body) { return cloud.GetUserData(caller, body); }},
            {"/Client/UpdateUserData", [](Cloud& cloud, const Request&, const Caller& caller,
                                          const Json& body) { return cloud.UpdateUserData(caller, body); }},
            {"/Client/UpdatePlayerStatistics",
             [](Cloud& cloud, const Request& request, const Caller& caller, const Json& body) {
                 return cloud.UpdatePlayerStatistics(caller, body, request.mode);
             }},
            {"/Client/GetPlayerStatistics", [](Cloud& cloud, const Request&, const Caller& caller,
                                               const Json& body) { return cloud.GetPlayerStatistics(caller, body); }},
            {"/Client/GetFriendsList", [](Cloud& cloud, const Request&, const Caller& caller,
                                          const Json& body) { return cloud.GetFriendsList(caller, body); }},
            {"/Client/GetFriendLeaderboard", [](Cloud& cloud, const Request&, const Caller& caller,
                                                const Json& body) { return cloud.GetFriendLeaderboard(caller, body); }},
            {"/Client/ExecuteCloudScript", [](Cloud& cloud, const Request&, const Caller& caller,
                                              const Json& body) { return cloud.ExecuteCloudScript(caller, body); }},
            {"/File/InitiateFileUploads",
             [](Cloud& cloud, const Request& request, const Caller& caller, const Json& body) {
                 return cloud.InitiateFileUploads(request, caller, body);
             }},
            {"/File/FinalizeFileUploads",
             [](Cloud& cloud, const Request& request, const Caller& caller, const Json& body) {
                 return cloud.FinalizeFileUploads(request, caller, body);
             }},
            {"/File/AbortFileUploads", [](Cloud& cloud, const Request&, const Caller& caller,
                                          const Json& body) { return cloud.AbortFileUploads(caller, body); }},
            {"/File/GetFiles", [](Cloud& cloud, const Request& request, const Caller& caller,
                                  const Json& body) { return cloud.GetFiles(request, caller, body); }},
        };
        return calls;
    }

    // The logins are named apart because they have no caller yet. A new login has to be added both
    // here and in Call: without this entry it gets a 404, and without the other the table lookup
    // in Call finds nothing.
    static bool IsCall(std::string_view path) {
        return path == "/Client/LoginWithFacebook" || path == "/Client/LoginWithApple" || Calls().contains(path);
    }

    Json Call(const Request& request, const Json& body) {
        const std::string& path = request.path;
        if (path == "/Client/LoginWithFacebook") return LoginWithFacebook(body);
        if (path == "/Client/LoginWithApple") return LoginWithApple(body);
        // The path decides which credential counts: file calls carry the entity token, the others
        // the session ticket, each in its own header.
        const Caller caller = path.starts_with("/File/") ? ByEntityToken(request) : BySessionTicket(request);
        // The lookup finds an entry because Answer has already refused paths that IsCall does not
        // know, and the logins have returned above.
        return Calls().find(path)->second(*this, request, caller, body);
    }

    // Logins

    Json LoginWithFacebook(const Json& body) {
        CheckTitle(body);
        const std::optional<FacebookUser> user = standIns.facebook->UserOf(OptionalText(body, "AccessToken"));
        if (!user) throw CallError{400, "InvalidFacebookToken", 1013, "Invalid Facebook token"};
        return Login("facebook", user->id, user->name, body);
    }

    Json LoginWithApple(const Json& body) {
        CheckTitle(body);
        // A request without a token gets the field error; one with a token gets the refusal below,
        // whatever the token says.
        Need(body, "IdentityToken", Json::Type::String);
        // The real service checks the token against Apple's keys, which nothing on this computer holds; read
        // unchecked, it would sign in anyone as anyone. The game never offers this login here.
        throw CallError{400, "AppleNotEnabledForTitle", 1501, "Sign in with Apple is not enabled for this title"};
    }

    void CheckTitle(const Json& body) const {
        if (Need(body, "TitleId", Json::Type::String).AsString() != titleId) {
            throw CallError{400, "InvalidTitleId", 1004, "Invalid title id"};
        }
    }

    /// `link` is the column that holds the outside id.
    Json Login(const std::string& link, const std::string& outsideId, const std::string& name, const Json& body) {
        return database->Transaction([&] {
            std::vector<SqlRow> found = database->Query(
                fmt::format("SELECT id, entity, lastLogin FROM players WHERE {} = ? AND deleted = 0", link),
                {outsideId});
            const bool create = found.empty();
            // Only a literal true creates an account. A missing field, or the text "true", leads
            // to the error.
            if (create && body["CreateAccount"] != Json(true)) {
                throw CallError{400, "AccountNotFound", 1001, "User not found"};
            }
            if (create) {
                // The name is stored at this point only; a later login does not refresh it.
                database->Query(
                    fmt::format("INSERT INTO players (id, entity, {}, name, created) VALUES (?, ?, ?, ?, ?)", link),
                    {Hex(16, true), Hex(16, true), outsideId, name, Now()});
                // Reads the new row back, so that the rest handles new and known players alike.
                // Its lastLogin is still null.
                found = database->Query(
                    fmt::format("SELECT id, entity, lastLogin FROM players WHERE {} = ? AND deleted = 0", link),
                    {outsideId});
            }
            const std::string player = found[0].Text(0), entity = found[0].Text(1);
            // The ticket begins with the player's id, but BySessionTicket does not take it apart:
            // it looks up the whole text in the sessions table.
            const std::string ticket =
                fmt::format("{}-{}-{}-{}.{}", player, Hex(16, true), Hex(16, true), Hex(15, true), Hex(16, true));
            const std::string entityToken = ToBase64(fmt::format("{}|{}", entity, Hex(48, false)));
            const std::int64_t expires = Now() + TicketSeconds;
            // Each login sweeps out the expired sessions of all players. Other live sessions of
            // this player stay, so one player can be signed in several times at once.
            database->Query("DELETE FROM sessions WHERE expires <= ?", {Now()});
            database->Query("INSERT INTO sessions VALUES (?, ?, ?, ?)", {ticket, entityToken, player, expires});
            database->Query("UPDATE players SET lastLogin = ? WHERE id = ?", {Now(), player});

            Json result = Json::Object({
                {"SessionTicket", ticket},
                {"PlayFabId", player},
                {"NewlyCreated", create},
                {"SettingsForUser",
                 Json::Object({{"NeedsAttribution", false}, {"GatherDeviceInfo", true}, {"GatherFocusInfo", true}})},
                {"EntityToken", Json::Object({{"EntityToken", entityToken},
                                              {"TokenExpiration", Time(expires)},
                                              {"Entity", EntityKey(entity)}})},
            });
            // The row was read before the update above, so this is the time of the previous login.
            // It is left out for a player who has not logged in before, whether new or seeded by
            // SeedFriends.
            if (!found[0].IsNull(2)) result.Set("LastLoginTime", Time(found[0].Int(2)));
            return result;
        });
    }

    static Json EntityKey(const std::string& entity) {
        return Json::Object({{"Id", entity}, {"Type", EntityType}, {"TypeString", EntityType}});
    }

    Caller BySessionTicket(const Request& request) {
        const auto header = request.headers.find("x-authorization");
        if (header == request.headers.end() || header->second.empty()) {
            throw CallError{401, "NotAuthenticated", 1074, "This API method requires a session ticket"};
        }
        // Unknown, expired and deleted all give an empty result and hence the same error, whereas
        // ByEntityToken tells an expired token apart.
        const std::vector<SqlRow> rows = database->Query(
            "SELECT s.player, p.entity FROM sessions s JOIN players p ON p.id = s.player "
            "WHERE s.ticket = ? AND s.expires > ? AND p.deleted = 0",
            {header->second, Now()});
        if (rows.empty()) throw CallError{401, "InvalidSessionTicket", 1100, "Invalid session ticket"};
        return {rows[0].Text(0), rows[0].Text(1)};
    }

    Caller ByEntityToken(const Request& request) {
        const auto header = request.headers.find("x-entitytoken");
        if (header == request.headers.end() || header->second.empty()) {
            throw CallError{401, "EntityTokenMissing", 1334, "The entity token is missing"};
        }
        // The expiry is selected rather than filtered on, so that an expired token can get an
        // error of its own. That lasts until some login sweeps the row away; from then on the same
        // token is merely invalid.
        const std::vector<SqlRow> rows = database->Query(
            "SELECT s.player, p.entity, s.expires FROM sessions s JOIN players p ON p.id = s.player "
            "WHERE s.entityToken = ? AND p.deleted = 0",
            {header->second});
        if (rows.empty()) throw CallError{401, "EntityTokenInvalid", 1335, "The entity token is invalid"};
        if (rows[0].Int(2) <= Now()) throw CallError{401, "EntityTokenExpired", 1336, "The entity token has expired"};
        return {rows[0].Text(0), rows[0].Text(1)};
    }

    // User data and statistics

    Json GetUserData(const Caller& caller, const Json& body) {
        std::string player = OptionalText(body, "PlayFabId");
        // Leaving the id out means the caller's own data. For any other id the loop below passes
        // over entries that are not Public without an error, and an unknown id gives no entries
        // and version 0.
        const bool own = player.empty() || player == caller.player;
        if (own) player = caller.player;
        const std::vector<std::string> keys = TextList(body, "Keys", false);
        Json data = Json::Object();
        for (const SqlRow& row : database->Query(
                 "SELECT key, value, updated, permission FROM userData WHERE player = ? ORDER BY key", {player})) {
            const std::string key = row.Text(0);
            // An empty list of keys selects everything; a requested key that does not exist is
            // simply absent from the answer.
            if (!keys.empty() && std::ranges::count(keys, key) == 0) continue;
            if (!own && row.Text(3) != "Public") continue;
            data.Set(
                key,
                Json::Object({{"Value", row.Text(1)}, {"LastUpdated", Time(row.Int(2))}, {"Permission", row.Text(3)}}));
        }
        return Json::Object({{"Data", data}, {"DataVersion", DataVersion(player)}});
    }

    Json UpdateUserData(const Caller& caller, const Json& body) {
        const Json& data = body["Data"];
        if (!data.IsNull() && !data.IsObject()) InvalidParameter("Data", "The Data field must be an object.");
        const std::vector<std::string> removed = TextList(body, "KeysToRemove", false);
        // Keys to write and keys to remove share one limit: 7 and 3 pass, 7 and 4 do not.
        if (data.Size() + removed.size() > MostKeysPerUpdate) {
            throw CallError{400, "TooManyKeys", 1147, "At most 10 keys can be changed in one request"};
        }
        // Without a permission the written keys become Private, even those that were Public
        // before. Keys that the request does not write keep theirs.
        const std::string permission =
            OptionalText(body, "Permission").empty() ? "Private" : OptionalText(body, "Permission");
        if (permission != "Private" && permission != "Public") InvalidParameter("Permission", "Private or Public.");
        // Every value is checked before the transaction begins, so a bad last entry does not leave
        // the earlier ones written.
        for (const auto& member : data.Members()) {
            if (!member.value.IsNull() && !member.value.IsString()) {
                InvalidParameter("Data", fmt::format("The value of {} must be a string or null.", member.key));
            }
            if (member.value.IsString() && member.value.AsString().size() > LongestValue) {
                throw CallError{400, "DataLengthExceeded", 1146, "The value of " + member.key + " is too long"};
            }
        }
        return database->Transaction([&] {
            for (const auto& member : data.Members()) {
                // A null value removes its key, just as an entry in KeysToRemove does.
                if (member.value.IsNull()) {
                    database->Query("DELETE FROM userData WHERE player = ? AND key = ?", {caller.player, member.key});
                } else {
                    database->Query("REPLACE INTO userData VALUES (?, ?, ?, ?, ?)",
                                    {caller.player, member.key, member.value.AsString(), Now(), permission});
                }
            }
            // Runs after the writes, so a key that is both written and listed for removal ends up
            // gone.
            for (const std::string& key : removed) {
                database->Query("DELETE FROM userData WHERE player = ? AND key = ?", {caller.player, key});
            }
            // Rises by one per request, not per key, and does so even if no key was named. The
            // answer below reads the value back after the increase.
            database->Query("UPDATE players SET dataVersion = dataVersion + 1 WHERE id = ?", {caller.player});
            return Json::Object({{"DataVersion", DataVersion(caller.player)}});
        });
    }

    Json UpdatePlayerStatistics(const Caller& caller, const Json& body, const std::string& mode) {
        // Tested before the body is read, so in this mode every post gets the same error, well
        // formed or not.
        if (mode == "nostatistics") {
            throw CallError{400, "APINotEnabledForGameClientAccess", 1082,
                            "The title does not let clients post statistics"};
        }
        const Json& statistics = Need(body, "Statistics", Json::Type::Array);
        // Checks all the entries first, which is also what lets the writing loop read names and
        // values without further tests.
        for (const Json& statistic : statistics.Items()) {
            if (!statistic.IsObject()) InvalidParameter("Statistics", "Every entry must be an object.");
            Need(statistic, "StatisticName", Json::Type::String);
            NeedInt32(statistic, "Value");
        }
        database->Transaction([&] {
            for (const Json& statistic : statistics.Items()) {
                // The value posted last wins, even if it is lower than the stored one. REPLACE
                // deletes the old row, so version, which is not named here, goes back to its
                // default of 0.
                database->Query("REPLACE INTO statistics (player, name, value) VALUES (?, ?, ?)",
                                {caller.player, statistic["StatisticName"].AsString(), statistic["Value"].AsInt64()});
            }
        });
        return Json::Object();
    }

    Json GetPlayerStatistics(const Caller& caller, const Json& body) {
        const std::vector<std::string> names = TextList(body, "StatisticNames", false);
        Json list = Json::Array();
        for (const SqlRow& row : database->Query(
                 "SELECT name, value, version FROM statistics WHERE player = ? ORDER BY name", {caller.player})) {
            if (!names.empty() && std::ranges::count(names, row.Text(0)) == 0) continue;
            list.Add(Json::Object({{"StatisticName", row.Text(0)}, {"Value", row.Int(1)}, {"Version", row.Int(2)}}));
        }
        return Json::Object({{"Statistics", list}});
    }

    // Friends

    /// Facebook friends who play too, for a player who came through Facebook and asked for them: the obsolete
    /// `IncludeFacebookFriends` is taken as well as `ExternalPlatformFriends`.
    std::vector<SqlRow> FacebookFriendsOf(const Caller& caller, const Json& body) {
        const std::string platforms = OptionalText(body, "ExternalPlatformFriends");
        // Friends are included unless the flag is exactly false, so a request that says nothing
        // gets them.
        bool wanted = body["IncludeFacebookFriends"] != Json(false);
        if (!platforms.empty()) {
            const std::vector<std::string> named = Split(platforms, ',', EmptyPieces::Skip);
            // A platform list that is not empty overrides the flag in both directions: "None"
            // switches friends off even if the flag is true, and "None, Facebook" switches them
            // on. The second name arrives with a leading space, which is why each is trimmed.
            wanted = std::ranges::any_of(named, [](const std::string& one) {
                const std::string name = Trim(one);
                return name == "Facebook" || name == "All";
            });
        }
        const std::vector<SqlRow> self = database->Query("SELECT facebook FROM players WHERE id = ?", {caller.player});
        // Friends are known for one account, the one whose Facebook id is that of FacebookOwner.
        // Other players get an empty list, not an error.
        if (!wanted || self.empty() || self[0].IsNull(0) || self[0].Text(0) != FacebookOwner().id) return {};

        std::vector<SqlRow> friends;
        for (const FacebookUser& user : FacebookFriends()) {
            // A friend without a live player row adds nothing. GetFriendsList and
            // GetFriendLeaderboard read these columns by position, so their order has to stay id,
            // facebook, name.
            for (SqlRow& row : database->Query(
                     "SELECT id, facebook, name FROM players WHERE facebook = ? AND deleted = 0", {user.id})) {
                friends.push_back(std::move(row));
            }
        }
        return friends;
    }

    Json GetFriendsList(const Caller& caller, const Json& body) {
        Json friends = Json::Array();
        for (const SqlRow& row : FacebookFriendsOf(caller, body)) {
            friends.Add(Json::Object(
                {{"FriendPlayFabId", row.Text(0)},
                 {"TitleDisplayName", row.Text(2)},
                 {"FacebookInfo", Json::Object({{"FacebookId", row.Text(1)}, {"FullName", row.Text(2)}})}}));
        }
        return Json::Object({{"Friends", friends}});
    }

    Json GetFriendLeaderboard(const Caller& caller, const Json& body) {
        const std::string statistic = Need(body, "StatisticName", Json::Type::String).AsString();
        const std::int64_t start = NeedInt32(body, "StartPosition");
        // Without a limit the page holds 10 entries; an explicit 0 is allowed and gives an empty
        // board.
        const std::int64_t count = body["MaxResultsCount"].IsNull() ? 10 : NeedInt32(body, "MaxResultsCount");
        if (start < 0) InvalidParameter("StartPosition", "The value must not be negative.");
        if (count < 0 || count > 100) InvalidParameter("MaxResultsCount", "The value must be from 0 to 100.");

        // The caller is ranked among the friends, and stands alone on the board if there are none.
        std::vector<std::string> players{caller.player};
        for (const SqlRow& row : FacebookFriendsOf(caller, body)) players.push_back(row.Text(0));
        struct Entry {
            std::string player, name;
            std::int64_t value;
        };
        std::vector<Entry> entries;
        for (const std::string& player : players) {
            // A player who has no value for this statistic yields no row and takes up no position.
            for (const SqlRow& row :
                 database->Query("SELECT s.value, p.name FROM statistics s JOIN players p ON p.id = s.player "
                                 "WHERE s.player = ? AND s.name = ?",
                                 {player, statistic})) {
                entries.push_back({player, row.Text(1), row.Int(0)});
            }
        }
        std::ranges::sort(entries, [](const Entry& one, const Entry& other) {
            // Swapping the values but not the ids between the two sides sorts values downwards
            // and, among equals, ids upwards. B with 19, C with 27 and A with 19 come out as C, A,
            // B. The tie on ids gives equal scores the same order at each call, so consecutive
            // pages fit together.
            return std::tie(other.value, one.player) < std::tie(one.value, other.player);
        });
        Json board = Json::Array();
        // Positions count from 0 over the whole board, not within the page: of five entries, a
        // start of 2 and a count of 2 give positions 2 and 3. A start past the end gives an empty
        // board.
        for (std::int64_t position = start; position < std::ssize(entries) && position < start + count; ++position) {
            const Entry& entry = entries[position];
            Json row = Json::Object({{"PlayFabId", entry.player}, {"StatValue", entry.value}, {"Position", position}});
            if (!entry.name.empty()) row.Set("DisplayName", entry.name);
            board.Add(std::move(row));
        }
        return Json::Object({{"Leaderboard", board}, {"Version", 0}});
    }

    // The title's script

    Json ExecuteCloudScript(const Caller& caller, const Json& body) {
        const std::string function = Need(body, "FunctionName", Json::Type::String).AsString();
        // The revision, times and memory are fixed figures that fill the expected shape; nothing
        // is measured.
        Json result = Json::Object({{"FunctionName", function},
                                    {"Revision", 1},
                                    {"Logs", Json::Array()},
                                    {"ExecutionTimeSeconds", 0.004},
                                    {"ProcessorTimeSeconds", 0.001},
                                    {"MemoryConsumedBytes", 12288},
                                    {"APIRequestsIssued", 0},
                                    {"HttpRequestsIssued", 0}});
        if (function != "deletePlayer") {
            // A script's failure comes back inside a successful answer.
            result.Set("Error", Json::Object({{"Error", "CloudScriptNotFound"},
                                              {"Message", "No function named " + function + " was found to execute"},
                                              {"StackTrace", ""}}));
            return result;
        }
        // One transaction covers all the tables, so a failure cannot leave a player half deleted.
        // Removing the sessions ends every ticket and token of the player, including the one that
        // made this call. The row in players stays and is only marked, and as Login looks for rows
        // that are not deleted, signing in again creates a new player with a new id.
        database->Transaction([&] {
            for (const char* table : {"userData", "statistics", "files", "uploads", "sessions"}) {
                database->Query(fmt::format("DELETE FROM {} WHERE player = ?", table), {caller.player});
            }
            database->Query("UPDATE players SET deleted = 1 WHERE id = ?", {caller.player});
        });
        Log::Info("Cloud | Deleted the player {}", caller.player);
        result.Set("APIRequestsIssued", 4);
        result.Set("FunctionResult", Json::Object({{"messageValue", "The player and all their data are deleted"}}));
        return result;
    }

    // Files

    /// A player reads and writes only their own files.
    static void CheckEntity(const Caller& caller, const Json& body) {
        const Json& entity = Need(body, "Entity", Json::Type::Object);
        const std::string id = Need(entity, "Id", Json::Type::String).AsString();
        const std::string type = OptionalText(entity, "Type");
        // The type may be left out, but one that is given has to match. The id is compared with
        // the entity behind the token, so naming another player's entity ends in a 403.
        if (id != caller.entity || (!type.empty() && type != EntityType)) {
            throw CallError{403, "NotAuthorized", 1089, "The caller may not act for this entity"};
        }
    }

    void CheckProfileVersion(const Caller& caller, const Json& body) {
        // The version is a client's way to notice changes made since it last looked: it sends the
        // number it knows, and a different one stops the call. A request without it skips the
        // test.
        if (body["ProfileVersion"].IsNull()) return;
        if (NeedInt32(body, "ProfileVersion") != ProfileVersion(caller.player)) {
            throw CallError{400, "EntityProfileVersionMismatch", 1352, "The profile version does not match"};
        }
    }

    Json InitiateFileUploads(const Request& request, const Caller& caller, const Json& body) {
        CheckEntity(caller, body);
        const std::vector<std::string> names = TextList(body, "FileNames", true);
        if (names.empty()) InvalidParameter("FileNames", "At least one file name is required.");
        // All names are tested before a slot is made. The limit of 256 counts bytes.
        for (const std::string& name : names) {
            if (name.empty() || name.size() > 256) InvalidParameter("FileNames", "A file name is empty or too long.");
            // Clients take these out of an address, so none could lead to the file.
            if (name == "." || name == "..") InvalidParameter("FileNames", "A file name may not be . or ..");
        }
        CheckProfileVersion(caller, body);
        return database->Transaction([&] {
            // Clearing expired slots first keeps an abandoned upload from blocking the player for
            // longer than its 300 seconds.
            database->Query("DELETE FROM uploads WHERE player = ? AND expires <= ?", {caller.player, Now()});
            // A player has one upload operation at a time: any slot still open, whatever its file,
            // turns away a second request until it is finalized, aborted or expired.
            if (!database->Query("SELECT 1 FROM uploads WHERE player = ?", {caller.player}).empty()) {
                throw CallError{400, "EntityFileOperationPending", 1350,
                                "Another file operation is pending for this entity"};
            }
            Json details = Json::Array();
            for (const std::string& name : names) {
                const std::string slot = Hex(32, false);
                // The content is not named here and so starts as null, the sign of a slot still
                // waiting for its PUT.
                database->Query("REPLACE INTO uploads (player, name, slot, expires) VALUES (?, ?, ?, ?)",
                                {caller.player, name, slot, Now() + UploadSeconds});
                details.Add(Json::Object(
                    {{"FileName", name}, {"UploadUrl", fmt::format("{}/blob/upload/{}", Origin(request), slot)}}));
            }
            return Json::Object({{"Entity", EntityKey(caller.entity)},
                                 {"ProfileVersion", ProfileVersion(caller.player)},
                                 {"UploadDetails", details}});
        });
    }

    Json FinalizeFileUploads(const Request& request, const Caller& caller, const Json& body) {
        CheckEntity(caller, body);
        const std::vector<std::string> names = TextList(body, "FileNames", true);
        CheckProfileVersion(caller, body);
        // Files become visible all together or not at all: a throw for one name leaves the
        // transaction before it completes. With two names of which the second was never uploaded,
        // the first is not published either, and its slot stays open for another try.
        database->Transaction([&] {
            for (const std::string& name : names) {
                const std::vector<SqlRow> pending =
                    database->Query("SELECT content FROM uploads WHERE player = ? AND name = ? AND expires > ?",
                                    {caller.player, name, Now()});
                // Two different failures are told apart here: no live slot for the name at all,
                // and, below, a slot that was opened but has received no content.
                if (pending.empty()) {
                    throw CallError{400, "NoEntityFileOperationPending", 1351,
                                    "No file operation is pending for " + name};
                }
                if (pending[0].IsNull(0)) throw CallError{400, "FileNotFound", 1045, name + " was never uploaded"};
                database->Query("REPLACE INTO files VALUES (?, ?, ?, ?)",
                                {caller.player, name, pending[0].Text(0), Now()});
                database->Query("DELETE FROM uploads WHERE player = ? AND name = ?", {caller.player, name});
            }
            // One step per call, however many files it publishes. Clients that send the older
            // number are stopped by CheckProfileVersion afterwards.
            database->Query("UPDATE players SET profileVersion = profileVersion + 1 WHERE id = ?", {caller.player});
        });
        // Made after the transaction, so it carries the new version. It lists all of the player's
        // files, not just those named in the request.
        Json result = FileListing(request, caller);
        return result;
    }

    Json AbortFileUploads(const Caller& caller, const Json& body) {
        CheckEntity(caller, body);
        const std::vector<std::string> names = TextList(body, "FileNames", true);
        CheckProfileVersion(caller, body);
        database->Transaction([&] {
            for (const std::string& name : names) {
                // Does not look at the expiry, so a slot that has run out can still be aborted as
                // long as its row exists. The number of deleted rows then shows whether there was
                // one.
                database->Query("DELETE FROM uploads WHERE player = ? AND name = ?", {caller.player, name});
                if (database->Changes() == 0) {
                    throw CallError{400, "NoEntityFileOperationPending", 1351,
                                    "No file operation is pending for " + name};
                }
            }
        });
        return Json::Object({{"Entity", EntityKey(caller.entity)}, {"ProfileVersion", ProfileVersion(caller.player)}});
    }

    Json GetFiles(const Request& request, const Caller& caller, const Json& body) {
        CheckEntity(caller, body);
        return FileListing(request, caller);
    }

    Json FileListing(const Request& request, const Caller& caller) {
        Json metadata = Json::Object();
        const std::int64_t expires = Now() + DownloadSeconds;
        // SQLite's length counts characters for text and bytes for a blob, so the cast is needed
        // to get the file's size: a lone "é" in UTF-8 has length 1 as text and 2 as a blob.
        for (const SqlRow& row : database->Query("SELECT name, length(CAST(content AS BLOB)), modified, content FROM "
                                                 "files WHERE player = ? ORDER BY name",
                                                 {caller.player})) {
            const std::string name = row.Text(0);
            // The name is encoded so that a "/" in it does not split the address into more steps.
            // The signature is made over the plain name, which Blob recovers by decoding before it
            // compares.
            const std::string url =
                fmt::format("{}/blob/download/{}/{}?expires={}&sig={}", Origin(request), caller.entity, UrlEncode(name),
                            expires, Signature(caller.entity, name, expires));
            metadata.Set(name, Json::Object({{"FileName", name},
                                             {"DownloadUrl", url},
                                             {"Size", row.Int(1)},
                                             {"LastModified", Time(row.Int(2))},
                                             {"Checksum", Sha256Hex(row.Text(3))}}));
        }
        return Json::Object({{"Entity", EntityKey(caller.entity)},
                             {"Metadata", metadata},
                             {"ProfileVersion", ProfileVersion(caller.player)}});
    }

    /// The storage behind the addresses that the file calls hand out: plain PUT and GET, with no headers of the
    /// service, each address good only for a while.
    Reply Blob(const Request& request) {
        // Dropping the leading slash, "/blob/upload/" followed by a slot gives three steps: blob,
        // upload and the slot.
        const std::vector<std::string> steps = Split(request.path.substr(1), '/', EmptyPieces::Skip);
        if (steps.size() == 3 && steps[1] == "upload" && request.method == "PUT") {
            // The random slot alone identifies player and file, so this request needs neither
            // ticket nor token.
            const std::vector<SqlRow> slot =
                database->Query("SELECT content FROM uploads WHERE slot = ? AND expires > ?", {steps[2], Now()});
            if (slot.empty()) return StorageError(404, "BlobNotFound", "The upload address is unknown or has expired.");
            // A slot takes a single PUT. Its content is no longer null afterwards, even for an
            // empty body, so a repeat gets a 409 and the first upload stands.
            if (!slot[0].IsNull(0)) return StorageError(409, "BlobAlreadyExists", "The address has been used.");
            // The content waits in uploads until FinalizeFileUploads copies it; until then
            // GetFiles does not list it.
            database->Query("UPDATE uploads SET content = ? WHERE slot = ?", {request.body, steps[2]});
            return {201, {}, "text/plain"};
        }
        // More than four steps are let in because a decoded name may contain slashes: "a%2Fb"
        // counts as two steps in the path but as one in the address as sent, which is checked for
        // exactly four.
        if (steps.size() >= 4 && steps[1] == "download" && request.method == "GET") {
            // A file's name may hold "/", which its address carries as "%2F": the address is taken apart as sent.
            const std::vector<std::string> sent =
                Split(std::string_view(request.target).substr(1, request.target.find('?') - 1), '/', EmptyPieces::Skip);
            if (sent.size() != 4) return StorageError(400, "InvalidUri", "The address is not one of ours.");
            const std::string entity = UrlDecode(sent[2]), name = UrlDecode(sent[3]);
            const auto expires = request.query.find("expires"), signature = request.query.find("sig");
            if (expires == request.query.end() || signature == request.query.end()) {
                return StorageError(403, "AuthenticationFailed", "The address is not signed.");
            }
            // An expiry that cannot be read becomes 0, which the next test treats as long past.
            const std::int64_t until = TryParse<std::int64_t>(expires->second).value_or(0);
            // The signature is computed again from the values in the address, so a changed entity,
            // name or expiry no longer matches it.
            if (until <= Now() || signature->second != Signature(entity, name, until)) {
                return StorageError(403, "AuthenticationFailed", "The address is expired or its signature is wrong.");
            }
            const std::vector<SqlRow> file = database->Query(
                "SELECT f.content FROM files f JOIN players p ON p.id = f.player WHERE p.entity = ? AND f.name = ?",
                {entity, name});
            if (file.empty()) return StorageError(404, "BlobNotFound", "The file does not exist.");
            return {.body = file[0].Text(0), .contentType = "application/octet-stream"};
        }
        return StorageError(400, "InvalidUri", "The address is not one of ours.");
    }

    // Storage failures are XML, unlike the JSON envelope of the calls. Code and message are
    // inserted without escaping, so they have to be fixed texts free of markup characters, as all
    // the callers here pass.
    static Reply StorageError(int status, std::string_view code, std::string_view message) {
        return {status,
                fmt::format("<?xml version=\"1.0\" encoding=\"utf-8\"?><Error><Code>{}</Code><Message>{}</Message>"
                            "</Error>",
                            code, message),
                "application/xml"};
    }

    // The line breaks keep neighbouring parts from running together: without them, the name "a1"
    // with expiry 23 and the name "a" with expiry 123 would be signed alike.
    std::string Signature(const std::string& entity, const std::string& name, std::int64_t expires) const {
        return Sha256Hex(fmt::format("{}\n{}\n{}\n{}", secret, entity, name, expires));
    }

    // Records

    std::int64_t DataVersion(const std::string& player) {
        const std::vector<SqlRow> rows = database->Query("SELECT dataVersion FROM players WHERE id = ?", {player});
        // An id without a player row gives version 0, which is also where a new player starts.
        return rows.empty() ? 0 : rows[0].Int(0);
    }

    std::int64_t ProfileVersion(const std::string& player) {
        const std::vector<SqlRow> rows = database->Query("SELECT profileVersion FROM players WHERE id = ?", {player});
        return rows.empty() ? 0 : rows[0].Int(0);
    }

    std::int64_t Now() const { return std::chrono::floor<seconds>(standIns.clock.UtcNow()).time_since_epoch().count(); }

    void Open() {
        // Has to come before the seeding, which needs the tables to exist.
        database = OpenRecord("stand_in_cloud.sqlite", Schema, "Cloud");
        SeedFriends();
    }

    /// The Facebook stand-in's friends play too, each at a level of their own, so that the map has someone to show.
    void SeedFriends() {
        constexpr std::array Levels{4, 8, 13, 19, 27};
        database->Transaction([&] {
            for (size_t index = 0; const FacebookUser& user : FacebookFriends()) {
                // The index advances before known friends are skipped, so a friend's level depends
                // on the place in the list and not on who is already stored. The first gets 4, the
                // fifth 27, and a sixth would get 4 again.
                const int level = Levels[index++ % Levels.size()];
                // Rows marked deleted count as well, so a friend whose player was deleted is not
                // brought back at the next start.
                if (!database->Query("SELECT 1 FROM players WHERE facebook = ?", {user.id}).empty()) continue;
                const std::string player = Hex(16, true);
                database->Query("INSERT INTO players (id, entity, facebook, name, created) VALUES (?, ?, ?, ?, ?)",
                                {player, Hex(16, true), user.id, user.name, Now()});
                database->Query("INSERT INTO statistics (player, name, value) VALUES (?, 'Level', ?)",
                                {player, std::int64_t{level}});
            }
        });
    }

    StandIns& standIns;
    std::string titleId;
    /// Signs download addresses; a new one at every start, so that old addresses expire with the run.
    std::string secret;
    // Shared, so that a copy of Cloud works on the same records. The secret is copied along with
    // it, and a download address signed by one copy is therefore accepted by another.
    std::shared_ptr<SqlDatabase> database;
};

}  // namespace

void ServeCloud(StandIns& standIns) {
    // Used twice, as the id that CheckTitle demands and, published below, as the one that clients
    // are told to send, so the two agree.
    const std::string titleId = Settings::GetString("cloud.titleId");
    const Server::Addresses addresses =
        standIns.server.ServeHttpAndHttps("cloud", Cloud(standIns, titleId), standIns.Identity(), {"nostatistics"});
    // A request refused before it reaches the calls is answered in their error form too, which the vendor's clients
    // read; a plain text would be a connection error to them.
    standIns.server.SetRefusal("cloud", [](int status, std::string_view reason) {
        return status == 413 ? ErrorEnvelope({status, "BodyTooLarge", 1068, std::string(reason)})
                             : ErrorEnvelope({status, "InvalidRequest", 1071, std::string(reason)});
    });
    // Both addresses reach the same service; the plainHttp option only decides which one clients
    // are given.
    standIns.Publish("cloud.url", standIns.options.plainHttp ? addresses.http : addresses.https);
    standIns.Publish("cloud.titleId", titleId);
}

}  // namespace glimmer::standins
