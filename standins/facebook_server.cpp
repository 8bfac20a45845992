/*
 * Answers a login page, Graph calls and picture requests, and keeps the tokens it hands out in an
 * SQLite table. A login POST with "allow" stores a token; later calls carry it in their query, and
 * it must lead back to a known user before /me, /me/friends or the revoking DELETE is answered.
 * Pictures need no token: they are drawn from SVG when first asked for and then kept in memory.
 * Starting the service creates the token store and the login secret first, then the routes that
 * use both, and last publishes the addresses and the secret as settings.
 */
#include "standins/facebook_server.h"

#include <array>
#include <regex>

#include "platform/graphics/bitmap.h"
#include "platform/net/http.h"
#include "platform/runtime/log.h"
#include "platform/storage/crypto.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/storage/settings.h"
#include "platform/storage/sql_database.h"
#include "platform/text/strings.h"
#include "standins/record.h"
#include "standins/stand_ins.h"

namespace glimmer::standins {
namespace {

// These go into the "code" field of the error's JSON, apart from the HTTP status: a bad token
// answers with status 400 and code 190, a wrong login secret with status 403 and code 10.
constexpr int OAuthError = 190, UnknownPath = 2500, BadParameter = 100, PermissionDenied = 10;
constexpr int DefaultPictureSize = 100, LargestPicture = 400;

// The token table stores only a user's id and looks the rest up here, so changing an id leaves
// that user's stored tokens without an owner, and they stop working.
const std::array Owner{
    FacebookUser{"10161530010000071", "Sam Okafor", "sam.okafor@example.org", "freed_chick", "#ffd45c"},
};
// The order is that of the /me/friends answer. The list must not be empty, since its first and
// last entries give the paging cursors. An empty email makes `Me` leave that field out.
const std::array Friends{
    FacebookUser{"10161530010000112", "Mia Lindqvist", "", "freed_fox", "#8fd3ff"},
    FacebookUser{"10161530010000139", "Kenji Watanabe", "", "freed_monkey", "#b9f07a"},
    FacebookUser{"10161530010000157", "Priya Raman", "", "freed_rabbit", "#ffb3c7"},
    FacebookUser{"10161530010000184", "Lucas Moreau", "", "freed_snail", "#c9b8ff"},
    FacebookUser{"10161530010000203", "Ana Costa", "", "freed_tarsier", "#ffc98a"},
};

// Null for an unknown id. The pointer leads into the constant arrays above, so it stays valid for
// the whole run.
const FacebookUser* FindUser(std::string_view id) {
    if (Owner[0].id == id) return &Owner[0];
    const auto found = std::ranges::find(Friends, id, &FacebookUser::id);
    return found == Friends.end() ? nullptr : &*found;
}

/// From the system's source. Bytes past the last whole round of the alphabet are dropped, so that every letter is as
/// likely as any other.
std::string RandomToken(size_t length) {
    // Letters and digits only, because `Dialog` puts the token into a redirect address without
    // encoding it.
    static constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // 62 letters fit four whole times into 256, so the values 0 to 247 are usable. With 248 to 255
    // let in, the first eight letters would each have five chances in 256 instead of four.
    constexpr size_t Usable = 256 / Alphabet.size() * Alphabet.size();
    // The prefix counts towards `length`: a token of 180 has 176 random characters, and a length
    // of 4 or less gives the prefix alone.
    std::string token = "EAAG";
    while (token.size() < length) {
        // Asks for just as many bytes as are still missing. Each dropped byte leaves the token one
        // short, and the outer loop then goes round again for the rest.
        for (const char byte : RandomBytes(length - token.size())) {
            const auto value = static_cast<unsigned char>(byte);
            if (value < Usable && token.size() < length) token += Alphabet[value % Alphabet.size()];
        }
    }
    return token;
}

// `status` becomes the HTTP status only; the body carries `code`, which is a separate number.
Reply GraphError(int status, int code, std::string_view type, std::string_view message) {
    return Reply::Of(
        Json::Object(
            {{"error",
              Json::Object({{"message", message}, {"type", type}, {"code", code}, {"fbtrace_id", "AStandInTrace"}})}}),
        status);
}

// One answer for a token that is absent, unknown, expired or revoked, so the caller can't tell
// these cases apart.
Reply BadToken() {
    return GraphError(400, OAuthError, "OAuthException", "Invalid OAuth access token - Cannot parse access token");
}

/// "/v13.0/me" and "/me" alike; "me/friends" also without its slash.
std::string Unversioned(std::string path) {
    // The lookahead wants a slash or the end after the number: "/v13.0" alone becomes empty and
    // then "/", while "/v13.0x/me" stays as it is.
    static const std::regex Version(R"(^/v\d+\.\d+(?=/|$))");
    path = std::regex_replace(path, Version, "");
    return path.starts_with('/') ? path : "/" + path;
}

// Built from the request's own scheme and Host header, so that picture links lead back to the
// address and port by which the caller came. Header names are looked up in lower case.
std::string Origin(const Request& request) {
    const auto host = request.headers.find("host");
    return fmt::format("{}://{}", request.overTls ? "https" : "http",
                       host == request.headers.end() ? Server::Address : host->second);
}

/// The size asked for, from "type" or from "width" and "height", within what we draw.
int PictureSize(const Request& request) {
    static const std::map<std::string, int, std::less<>> Types{
        {"small", 50}, {"normal", 100}, {"album", 50}, {"large", 200}, {"square", 50}};
    int size = DefaultPictureSize;
    if (const auto type = request.query.find("type"); type != request.query.end()) {
        // A type that isn't in the table leaves the default in place.
        if (const auto known = Types.find(type->second); known != Types.end()) size = known->second;
    }
    for (const char* side : {"width", "height"}) {
        if (const auto given = request.query.find(side); given != request.query.end()) {
            // A size still at the default counts as not set, so that a smaller side can take its
            // place: width=50 alone gives 50. With width=50 and height=80 the size goes from 100
            // to 50 to 80; with type=large and width=150 it stays 200. A side that is no number
            // changes nothing.
            size = std::max(size == DefaultPictureSize ? 0 : size, TryParse<int>(given->second).value_or(size));
        }
    }
    return std::clamp(size, 1, LargestPicture);
}

/// One of our figures on a round plate, `size` pixels square.
std::string DrawPicture(const FacebookUser& user, int size) {
    std::string svg = Files::Read(Paths::Assets() / "art" / "balls" / (user.figure + ".svg"));
    // The plate goes right behind the opening svg tag, so that it is painted first and lies
    // beneath the figure. The search for '>' starts at "<svg" because a declaration before it has
    // a '>' of its own. With no such tag both searches end in npos, and the next line throws.
    const size_t open = svg.find('>', svg.find("<svg"));
    if (open == std::string::npos) throw std::runtime_error(user.figure + " is not a picture");
    std::string head = svg.substr(0, open + 1);
    // Only the opening tag is rewritten, as shapes further in may have widths and heights of their
    // own. A tag without these attributes gets none added.
    head = std::regex_replace(head, std::regex(R"(\bwidth="[^"]*")"), fmt::format("width=\"{}\"", size));
    head = std::regex_replace(head, std::regex(R"(\bheight="[^"]*")"), fmt::format("height=\"{}\"", size));
    // Measured in the drawing's own units, not in pixels: the square reaches from -60 to 60 around
    // the origin. A figure whose view box goes beyond that would show a rim without background.
    const std::string plate = fmt::format(R"(<rect x="-60" y="-60" width="120" height="120" fill="{}"/>)"
                                          R"(<circle r="50" fill="#ffffff" fill-opacity="0.45"/>)",
                                          user.background);
    svg = head + plate + svg.substr(open + 1);
    return Bitmap::Decode(svg, "SVG").EncodePng();
}

class Graph {
public:
    Graph(StandIns& standIns, std::shared_ptr<FacebookTokens> tokens, std::string loginSecret)
        : standIns(standIns), tokens(std::move(tokens)), loginSecret(std::move(loginSecret)) {}

    Reply operator()(const Request& request) {
        Reply reply = Answer(request);
        // Done after `Answer`, so refusals get it as well as successes. The token is encoded again
        // to match its spelling in the target; an empty one leaves nothing to hide.
        if (const auto token = request.query.find("access_token");
            token != request.query.end() && !token->second.empty()) {
            reply.loggedTarget = Replace(request.target, UrlEncode(token->second), "[hidden]");
        }
        return reply;
    }

private:
    Reply Answer(const Request& request) {
        // The order matters. The login page and both picture routes come before the token check
        // because they work without one. Past it a live token is needed, so an unknown path
        // without a token is answered as a bad token.
        const std::string path = Unversioned(request.path);
        if (path == "/dialog/oauth") return Dialog(request);
        if (path.starts_with("/pictures/")) return Picture(request, path);
        // Dropping the first character relies on `Unversioned`, which always returns a leading
        // slash. Empty pieces are skipped, so a trailing slash after "picture" does no harm,
        // whereas the exact comparisons below would not match "/me/".
        const std::vector<std::string> steps = Split(path.substr(1), '/', EmptyPieces::Skip);
        if (steps.size() == 2 && steps[1] == "picture" && request.method == "GET")
            return PictureEdge(request, steps[0]);

        const auto token = request.query.find("access_token");
        const std::optional<FacebookUser> user =
            token == request.query.end() ? std::nullopt : tokens->UserOf(token->second);
        if (!user) return BadToken();
        if (path == "/me" && request.method == "GET") return Me(request, *user);
        if (path == "/me/friends" && request.method == "GET") return FriendsOf(request);
        // Asking a second time with the same token gets the bad-token answer, as its row is gone
        // by then.
        if (path == "/me/permissions" && request.method == "DELETE") {
            tokens->Revoke(token->second);
            return Reply::Of(Json::Object({{"success", true}}));
        }
        // Also reached by a known path with another method, such as POST to /me.
        return GraphError(400, UnknownPath, "OAuthException", "Unknown path components: " + path);
    }

    /// The login page: asked with GET it tells the login screen whom it signs in, and the screen sends the player's
    /// answer with POST, "decision=allow" or "deny". Either way the page ends on the caller's redirect address, as a
    /// browser would, with the token or the refusal.
    Reply Dialog(const Request& request) {
        // Any program on this computer can reach the page: only the game, which holds the secret, gets a login.
        const auto secret = request.headers.find(std::string(FacebookLoginSecretHeader));
        // Comes before the parameters are looked at, so a caller without the secret isn't even
        // told whether they were right.
        if (secret == request.headers.end() || !SameSecret(secret->second, loginSecret)) {
            return GraphError(403, PermissionDenied, "OAuthException",
                              "Only the game on this computer may open its login page.");
        }
        // Read from the query for GET and POST alike; only the decision comes from the body.
        const std::string app = Param(request, "client_id"), redirect = Param(request, "redirect_uri");
        if (app.empty()) return GraphError(400, BadParameter, "OAuthException", "Missing client_id parameter.");
        // Holds for GET too, so the screen never offers a login that POST would then refuse. An
        // empty address fails here as well.
        if (!IsAllowedRedirect(redirect, app)) {
            return GraphError(400, 191, "OAuthException",
                              "URL blocked: This redirect failed because the redirect URI is not whitelisted in the "
                              "app's Client OAuth Settings.");
        }
        if (request.method == "GET") {
            return Reply::Of(
                Json::Object({{"app", app},
                              {"id", Owner[0].id},
                              {"name", Owner[0].name},
                              {"email", Owner[0].email},
                              {"picture", fmt::format("{}/pictures/{}.png?size=150", Origin(request), Owner[0].id)},
                              {"scope", Param(request, "scope")}}));
        }
        if (request.method != "POST") return GraphError(400, BadParameter, "OAuthException", "Unsupported method.");

        // Encoded again because it lands inside an address, where a bare '&' in it would start a
        // new parameter.
        const std::string state = UrlEncode(Param(request, "state"));
        const std::string decision = FormValue(request.body, "decision");
        if (decision == "allow") {
            const std::string token = tokens->Issue(Owner[0], app, Param(request, "scope"));
            const auto expires = std::chrono::floor<std::chrono::seconds>(standIns.clock.UtcNow()).time_since_epoch() +
                                 std::chrono::days(FacebookTokens::LifetimeDays);
            // The token stands behind '#', in the fragment, which a browser doesn't send to the
            // server; the refusal below goes into the query. "expires_in" is a span, 60 * 86400 =
            // 5184000 seconds, while the other expiry is a point in time.
            return Location(fmt::format("{}#access_token={}&data_access_expiration_time={}&expires_in={}&state={}",
                                        redirect, token, expires.count(), FacebookTokens::LifetimeDays * 86400, state));
        }
        if (decision == "deny") {
            return Location(
                fmt::format("{}?error=access_denied&error_code=200&error_description=Permissions+error"
                            "&error_reason=user_denied&state={}",
                            redirect, state));
        }
        return GraphError(400, BadParameter, "OAuthException", "The decision must be allow or deny.");
    }

    /// Only the app's own scheme, or this computer: a token handed to any other address would leave the device.
    static bool IsAllowedRedirect(std::string_view redirect, std::string_view app) {
        if (redirect.starts_with(fmt::format("fb{}://authorize", app))) return true;
        // After the host only a port, a slash or the end may follow: localhost:8080/done passes,
        // localhost.example.org doesn't. A '#' is refused because `Dialog` appends a fragment of
        // its own.
        static const std::regex Loopback(R"(^https?://(127\.0\.0\.1|localhost|\[::1\])(:\d+)?(/[^#]*)?$)");
        return std::regex_match(std::string(redirect), Loopback);
    }

    // Sent as a JSON field in an ordinary reply, not as an HTTP redirect, so that the login screen
    // can read the whole address with its fragment.
    static Reply Location(std::string location) { return Reply::Of(Json::Object({{"location", std::move(location)}})); }

    Reply Me(const Request& request, const FacebookUser& user) const {
        const std::string fields = Param(request, "fields");
        Json me = Json::Object({{"id", user.id}});
        // The id is given whatever was asked; without "fields" the name joins it. Unknown fields
        // are passed over without an error.
        for (const std::string& field : Split(fields.empty() ? "name" : fields, ',', EmptyPieces::Skip)) {
            if (field == "name") me.Set("name", user.name);
            if (field == "email" && !user.email.empty()) me.Set("email", user.email);
            if (field == "first_name") me.Set("first_name", Split(user.name, ' ')[0]);
        }
        return Reply::Of(me);
    }

    // Takes no user, as the list is the same for every live token.
    Reply FriendsOf(const Request& request) const {
        // "picture.width(100).height(100)" asks for pictures of that size.
        static const std::regex Picture(R"(picture(\.width\((\d+)\))?(\.height\((\d+)\))?)");
        std::smatch asked;
        // Must stay a named string: `asked` refers into it and is read further down.
        const std::string fields = Param(request, "fields");
        const bool withPicture = std::regex_search(fields, asked, Picture);
        // Group 2 holds the digits of the width, which alone sets the size: width(64) gives 64,
        // width(900) gives 400, and a bare "picture" or one with only a height gives 100.
        const int size =
            withPicture && asked[2].matched ? std::clamp(std::stoi(asked[2]), 1, LargestPicture) : DefaultPictureSize;
        Json data = Json::Array();
        for (const FacebookUser& friendUser : Friends) {
            Json entry = Json::Object({{"id", friendUser.id}});
            if (fields.empty() || fields.find("name") != std::string::npos) entry.Set("name", friendUser.name);
            if (withPicture) entry.Set("picture", Json::Object({{"data", PictureData(request, friendUser, size)}}));
            data.Add(std::move(entry));
        }
        // The whole list goes out in one answer, so the cursors simply mark its two ends and there
        // is no link to a next page.
        const Json cursors =
            Json::Object({{"before", ToBase64(Friends.front().id)}, {"after", ToBase64(Friends.back().id)}});
        return Reply::Of(Json::Object({{"data", data},
                                       {"paging", Json::Object({{"cursors", cursors}})},
                                       {"summary", Json::Object({{"total_count", Friends.size()}})}}));
    }

    // `size` must already lie within 1 to 400: `Picture` clamps to that range, and beyond it the
    // stated width and height would no longer match the image.
    Json PictureData(const Request& request, const FacebookUser& user, int size) const {
        return Json::Object({{"height", size},
                             {"is_silhouette", false},
                             {"url", fmt::format("{}/pictures/{}.png?size={}", Origin(request), user.id, size)},
                             {"width", size}});
    }

    Reply PictureEdge(const Request& request, const std::string& id) const {
        const FacebookUser* user = FindUser(id);
        if (!user) {
            return GraphError(400, BadParameter, "GraphMethodException",
                              fmt::format("Unsupported get request. Object with ID '{}' does not exist.", id));
        }
        const int size = PictureSize(request);
        const Json data = PictureData(request, *user, size);
        // Any other value, or none, leads to the redirect.
        if (Param(request, "redirect") == "false" || Param(request, "redirect") == "0") {
            return Reply::Of(Json::Object({{"data", data}}));
        }
        return Reply::Redirect(data["url"].AsString());
    }

    Reply Picture(const Request& request, const std::string& path) {
        const std::string id = path.substr(std::string_view("/pictures/").size());
        // The suffix check comes first, so the subtraction can't go below zero. What stands before
        // ".png" must be exactly a known id, as the figure's file name comes from the user and not
        // from the path.
        const FacebookUser* user = id.ends_with(".png") ? FindUser(id.substr(0, id.size() - 4)) : nullptr;
        if (!user) return Reply::NotFound();
        const int size =
            std::clamp(TryParse<int>(Param(request, "size")).value_or(DefaultPictureSize), 1, LargestPicture);
        std::string& png = drawn[{user->id, size}];
        // Looking up a new key made an empty entry, so empty means not drawn yet. Should the
        // drawing throw, the entry stays empty and the next request tries again.
        if (png.empty()) png = DrawPicture(*user, size);
        return {.body = png, .contentType = "image/png"};
    }

    // Absent and empty look the same to the caller.
    static std::string Param(const Request& request, const std::string& name) {
        const auto found = request.query.find(name);
        return found == request.query.end() ? std::string() : found->second;
    }

    static std::string FormValue(std::string_view body, std::string_view name) {
        for (const std::string& pair : Split(body, '&', EmptyPieces::Skip)) {
            const size_t equals = pair.find('=');
            // Split first and decoded after, so an encoded '&' or '=' stays part of its value. The
            // first pair of that name wins; a name without '=' gives an empty value.
            if (UrlDecode(pair.substr(0, equals)) == name)
                return equals == pair.npos ? "" : UrlDecode(pair.substr(equals + 1));
        }
        return {};
    }

    StandIns& standIns;
    std::shared_ptr<FacebookTokens> tokens;
    const std::string loginSecret;
    // By user id and clamped size, so at most 400 entries for each user. Nothing is ever removed.
    std::map<std::pair<std::string, int>, std::string> drawn;
};

}  // namespace

const FacebookUser& FacebookOwner() {
    return Owner[0];
}

std::span<const FacebookUser> FacebookFriends() {
    return Friends;
}

struct FacebookTokens::Parts {
    const Clock& clock;
    std::shared_ptr<SqlDatabase> database;

    // Whole seconds, rounded down: the unit of the column "expires".
    std::int64_t Now() const {
        return std::chrono::floor<std::chrono::seconds>(clock.UtcNow()).time_since_epoch().count();
    }

    // Has to run before any query, as `database` is null until then. The table is made only if
    // absent, which keeps the tokens of earlier runs.
    void Open() {
        database = OpenRecord("stand_in_facebook.sqlite",
                              "CREATE TABLE IF NOT EXISTS tokens (token TEXT PRIMARY KEY, user TEXT NOT NULL, "
                              "app TEXT NOT NULL, scope TEXT NOT NULL, expires INTEGER NOT NULL)",
                              "Facebook");
    }
};

FacebookTokens::FacebookTokens(const StandIns& standIns) : parts(new Parts{standIns.clock}) {
    parts->Open();
}

// Defined here, where `Parts` is complete, because the unique_ptr in the header couldn't delete an
// incomplete type.
FacebookTokens::~FacebookTokens() = default;

std::optional<FacebookUser> FacebookTokens::UserOf(std::string_view token) {
    // An expired row may still be in the table; it just doesn't match any more, from the very
    // second in "expires" on.
    const std::vector<SqlRow> rows = parts->database->Query("SELECT user FROM tokens WHERE token = ? AND expires > ?",
                                                            {std::string(token), parts->Now()});
    if (rows.empty()) return std::nullopt;
    const FacebookUser* user = FindUser(rows[0].Text(0));
    return user ? std::optional(*user) : std::nullopt;
}

std::string FacebookTokens::Issue(const FacebookUser& user, std::string_view app, std::string_view scopes) {
    constexpr size_t TokenLength = 180;
    std::string token = RandomToken(TokenLength);
    // Adds a row and leaves earlier tokens of the same user and app valid, which is why `Revoke`
    // goes by that pair.
    parts->database->Query(
        "INSERT INTO tokens VALUES (?, ?, ?, ?, ?)",
        {token, user.id, std::string(app), std::string(scopes), parts->Now() + std::int64_t{LifetimeDays} * 86400});
    return token;
}

void FacebookTokens::Revoke(std::string_view token) {
    // If a user has tokens A and B for one app and C for another, revoking A deletes A and B and
    // keeps C. An unknown token yields no pair, so nothing is deleted.
    parts->database->Query("DELETE FROM tokens WHERE (user, app) IN (SELECT user, app FROM tokens WHERE token = ?)",
                           {std::string(token)});
}

void ServeFacebook(StandIns& standIns) {
    standIns.facebook = std::make_shared<FacebookTokens>(standIns);
    // Made anew at every start and kept in memory: the game learns it from the settings published to it.
    const std::string loginSecret = ToHex(RandomBytes(32));
    const Server::Addresses addresses = standIns.server.ServeHttpAndHttps(
        "facebook", Graph(standIns, standIns.facebook, loginSecret), standIns.Identity());
    const std::string& address = standIns.options.plainHttp ? addresses.http : addresses.https;
    standIns.Publish("facebook.loginUrl", address);
    standIns.Publish("facebook.loginSecret", loginSecret);
    standIns.Publish("facebook.graphUrl", address);
    // The game server's stand-in asks Graph whose a token is, as the real server does: this one, unless a file says.
    if (!Settings::IsFromFile("gameServerStandIn.facebookGraphUrl")) {
        // The plain address, whatever `plainHttp` says, so these calls don't depend on the
        // server's certificate.
        Settings::Override("gameServerStandIn.facebookGraphUrl", addresses.http);
    }
}

}  // namespace glimmer::standins
