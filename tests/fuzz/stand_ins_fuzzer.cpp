#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include "platform/net/http.h"
#include "platform/runtime/clock.h"
#include "platform/storage/paths.h"
#include "platform/storage/settings.h"
#include "platform/text/json_value.h"
#include "platform/text/strings.h"
#include "standins/stand_ins.h"

using namespace glimmer;
namespace http = boost::beast::http;
using boost::asio::ip::tcp;

namespace {

/// Who the call goes as: nobody, the signed-in player of the cloud, the player's entity, the player's Facebook token,
/// or the game, which holds the login page's secret.
enum class As { Nobody, Player, Entity, Facebook, Game };

/// The first byte picks the call, the rest is its body or, for a GET, its query.
struct Target {
    // Names the setting that holds the service's base URL, which Send looks up on each call.
    const char* setting;
    http::verb method;
    // Appended to the base URL's own path. A trailing slash here means that the input also becomes
    // the last part of the path.
    const char* path;
    As as = As::Nobody;
};
// The first byte is taken modulo the number of rows, so with these 34 rows byte 36 picks index 2,
// GetUserData. Adding, removing or moving a row therefore changes which call a saved input makes.
// One byte can reach at most 256 rows.
constexpr Target Targets[] = {
    {"cloud.url", http::verb::post, "/Client/LoginWithFacebook"},
    {"cloud.url", http::verb::post, "/Client/LoginWithApple"},
    {"cloud.url", http::verb::post, "/Client/GetUserData", As::Player},
    {"cloud.url", http::verb::post, "/Client/UpdateUserData", As::Player},
    {"cloud.url", http::verb::post, "/Client/UpdatePlayerStatistics", As::Player},
    {"cloud.url", http::verb::post, "/Client/GetPlayerStatistics", As::Player},
    {"cloud.url", http::verb::post, "/Client/GetFriendsList", As::Player},
    {"cloud.url", http::verb::post, "/Client/GetFriendLeaderboard", As::Player},
    {"cloud.url", http::verb::post, "/Client/ExecuteCloudScript", As::Player},
    {"cloud.url", http::verb::post, "/File/InitiateFileUploads", As::Entity},
    {"cloud.url", http::verb::post, "/File/FinalizeFileUploads", As::Entity},
    {"cloud.url", http::verb::post, "/File/AbortFileUploads", As::Entity},
    {"cloud.url", http::verb::post, "/File/GetFiles", As::Entity},
    {"cloud.url", http::verb::put, "/blob/"},
    {"facebook.graphUrl", http::verb::get, "/v13.0/dialog/oauth", As::Game},
    {"facebook.graphUrl", http::verb::post, "/v13.0/dialog/oauth", As::Game},
    {"facebook.graphUrl", http::verb::get, "/v13.0/me", As::Facebook},
    {"facebook.graphUrl", http::verb::get, "/v13.0/me/friends", As::Facebook},
    {"facebook.graphUrl", http::verb::get, "/v13.0/pictures/"},
    {"userReports.url", http::verb::post, "/reports"},
    {"userReports.url", http::verb::put, "/reports/1/screenshot"},
    {"userReports.url", http::verb::post, "/reports/1/complete"},
    {"userReports.url", http::verb::get, "/reports/"},
    {"store.url", http::verb::post, "/connect"},
    {"store.url", http::verb::post, "/purchase"},
    {"store.url", http::verb::post, "/finish"},
    {"segmentation.url", http::verb::post, "/dev/tide-whistle/segmentation_point"},
    {"segmentation.url", http::verb::post, "/dev/tide-whistle/remaining_move_point"},
    {"segmentation.url", http::verb::post, "/leveldesign/additive_move"},
    {"remoteConfig.url", http::verb::get, ""},
    {"content.url", http::verb::get, "/"},
    {"ads.url", http::verb::post, "/start"},
    {"ads.url", http::verb::post, "/load"},
    {"ads.url", http::verb::post, "/show"},
};

struct Answer {
    int status = 0;
    std::string contentType, body;
};

struct World {
    std::filesystem::path folder;
    SystemClock clock;
    std::optional<standins::StandIns> standIns;
    std::string facebookToken, ticket, entityToken, loginSecret;

    World() {
        // mkdtemp writes the unique name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char name[] = "/tmp/glimmerdrop-fuzz-XXXXXX";
        folder = mkdtemp(name);
        Paths::SetUserFolder(folder);
        Paths::RequireAssets();
        // Send writes HTTP straight to a TCP socket without TLS, hence the plain option.
        standIns.emplace(clock, standins::StandIns::Options{.plainHttp = true});
        // Must come before SignIn, because Send takes the port of each service from these
        // settings.
        for (const auto& [setting, value] : standIns->Published().Members()) Settings::Override(setting, value);
        loginSecret = Settings::GetString("facebook.loginSecret");
        SignIn();
    }
    ~World() {
        standIns.reset();
        std::filesystem::remove_all(folder);
    }

    /// As the game does: the login page's consent, then the cloud's login with that token.
    void SignIn() {
        const std::string dialog =
            "/v13.0/dialog/oauth?client_id=glimmerdrop&redirect_uri=" + UrlEncode("fbglimmerdrop://authorize/") +
            "&state=s1&scope=public_profile,email&response_type=token";
        const std::string location = Json::Parse(Send("facebook.loginUrl", http::verb::post, dialog, "decision=allow",
                                                      {{"X-Login-Secret", Settings::GetString("facebook.loginSecret")}})
                                                     .body)["location"]
                                         .AsString();
        // 13 is the length of "access_token=". From "access_token=abc&x=1" this keeps "abc". If no
        // ampersand follows, the count is larger than what is left and substr takes everything to
        // the end.
        const size_t start = location.find("access_token=") + 13;
        facebookToken = location.substr(start, location.find('&', start) - start);
        const Json login = Json::Parse(Send("cloud.url", http::verb::post, "/Client/LoginWithFacebook",
                                            Json::Object({{"TitleId", Settings::GetString("cloud.titleId")},
                                                          {"AccessToken", facebookToken},
                                                          {"CreateAccount", true}})
                                                .ToString(),
                                            {})
                                           .body);
        // The ticket goes out with Player calls and the entity token with Entity calls, for as
        // long as the process runs.
        ticket = login["data"]["SessionTicket"].AsString();
        entityToken = login["data"]["EntityToken"]["EntityToken"].AsString();
    }

    // Opens a new connection for each call and blocks until the whole reply is read. The Boost
    // calls used here report failure by throwing, and nothing in this code catches it, so a
    // dropped connection or malformed reply also ends the run.
    Answer Send(const char* setting, http::verb method, const std::string& target, const std::string& body,
                std::initializer_list<std::pair<const char*, std::string>> headers) const {
        // "http://127.0.0.1:40123", perhaps with a path after it.
        const std::string url = Settings::GetString(setting);
        const size_t colon = url.rfind(':'), slash = url.find('/', colon);
        const std::string port = url.substr(colon + 1, slash - colon - 1);
        const std::string base = slash == std::string::npos ? "" : url.substr(slash);
        boost::asio::io_context io;
        tcp::socket socket(io);
        boost::asio::connect(socket, tcp::resolver(io).resolve("127.0.0.1", port));
        http::request<http::string_body> request{method, base + target, 11};
        request.set(http::field::host, "127.0.0.1");
        request.set(http::field::content_type, "application/json");
        // Fields are set even when their value is empty, and a name that is already present is
        // replaced.
        for (const auto& [name, value] : headers) request.set(name, value);
        request.body() = body;
        // Derives Content-Length from the body, so it has to follow the assignment of the body.
        request.prepare_payload();
        http::write(socket, request);
        boost::beast::flat_buffer buffer;
        http::response_parser<http::string_body> parser;
        parser.body_limit(64 << 20);
        http::read(socket, buffer, parser);
        const auto& response = parser.get();
        return {static_cast<int>(response.result_int()), std::string(response[http::field::content_type]),
                response.body()};
    }
};

}  // namespace

/// Whatever comes over the wire, each stand-in answers with one of its own errors or a success, in the form it
/// promises, and never a fault of its own.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // Built once, on the first call, even if that input is empty.
    static World world;
    if (size == 0) return 0;
    const Target& target = Targets[bytes[0] % std::size(Targets)];
    const std::string rest(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    std::string path = target.path;
    std::string body = rest;
    // A GET carries the input in its query and no body. With the input "ab", PUT /blob/ becomes
    // "/blob/ab?q=ab" and still sends "ab" as its body, while GET /v13.0/me becomes
    // "/v13.0/me?q=ab" plus the token. Encoding keeps raw bytes such as line breaks from splitting
    // the request line.
    if (target.method == http::verb::get || path.ends_with('/')) {
        path += (path.ends_with('/') ? UrlEncode(rest) : "") + "?q=" + UrlEncode(rest);
        if (target.as == As::Facebook) path += "&access_token=" + world.facebookToken;
        if (target.method == http::verb::get) body.clear();
    }
    // The three credential headers are present on every request, and those that do not belong to
    // the row's caller are empty.
    const Answer answer = world.Send(target.setting, target.method, path, body,
                                     {{"X-Authorization", target.as == As::Player ? world.ticket : ""},
                                      {"X-EntityToken", target.as == As::Entity ? world.entityToken : ""},
                                      {"X-Login-Secret", target.as == As::Game ? world.loginSecret : ""}});
    // A 4xx is a proper refusal and passes. Only the server-side range counts as a fault.
    if (answer.status >= 500) {
        std::fprintf(stderr, "%s %s answered %d: %s\n", target.setting, path.c_str(), answer.status,
                     answer.body.c_str());
        std::abort();
    }
    // Compares only the start, since a content type may carry parameters such as a charset. The
    // parsed value is dropped, because the parse itself is the check.
    if (answer.contentType.starts_with("application/json")) Json::Parse(answer.body);
    return 0;
}
