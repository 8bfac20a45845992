/*
 * Logs a player in through Facebook's web dialog and asks the Graph API over HTTP. `Dialog` opens
 * the login page, checks the address it ends on, asks Graph whose token it is, and only then
 * stores token and user id among the secrets, where the other calls find them. `Read` turns an
 * HTTP answer into JSON, a picture or an error, and drops the stored token when Graph calls it
 * invalid. A stored login counts only once `Init` has finished.
 */
#include "platform/services/facebook_client.h"

#include <fmt/format.h>

#include "platform/net/http.h"
#include "platform/runtime/runtime.h"
#include "platform/services/analytics.h"
#include "platform/services/cloud_backend.h"
#include "platform/services/service_record.h"
#include "platform/services/sign_in_page.h"
#include "platform/storage/crypto.h"
#include "platform/storage/secrets.h"
#include "platform/storage/settings.h"
#include "platform/text/strings.h"

namespace glimmer::inline platform {
namespace {

// Both must be present for a login to count; `Read` removes only the token, which is enough to end
// it.
constexpr std::string_view TokenName = "facebook.accessToken", UserIdName = "facebook.userId";
constexpr std::string_view GraphVersion = "v13.0";
/// The Graph's word for a token that is expired or withdrawn.
constexpr int InvalidToken = 190;
constexpr size_t MaxAnswerBytes = size_t{1} << 20;
constexpr size_t StateBytes = 12;

struct State final : System {
    bool initialized = false;
};

// Callers add their own slash, so "host//" becomes "host" and the address gets exactly one.
std::string Trimmed(std::string url) {
    while (url.ends_with('/')) url.pop_back();
    return url;
}

std::string ErrorText(const Json& error) {
    if (error.IsString()) return error.AsString();
    const Json& message = error["message"];
    return message.IsString() ? message.AsString() : error.ToString();
}

/// A picture or JSON, whichever came.
GraphResult Read(const HttpResponse& response, std::string_view name) {
    if (response.IsNetworkError()) return {.error = response.error};
    std::optional<Json> json;
    try {
        json = Json::Parse(response.body);
    } catch (const JsonError&) {
    }
    // Whatever parses as JSON is treated as such; the rest is tried as a picture, if the status is
    // a success.
    if (json) {
        // Looked at before the status, since Graph's own message says more than the status does.
        if (json->Contains("error")) {
            if ((*json)["error"]["code"].IsNumber() && (*json)["error"]["code"].AsInt() == InvalidToken) {
                Secrets::Remove(TokenName);
            }
            return {.error = ErrorText((*json)["error"]), .rawResult = response.body};
        }
        if (!response.IsSuccess()) return {.error = response.error, .rawResult = response.body};
        return {.rawResult = response.body, .json = std::move(*json)};
    }
    if (!response.IsSuccess()) return {.error = response.error};
    try {
        return {.texture = Art::FromPng(name, response.body)};
    } catch (const std::exception& error) {
        return {.error = fmt::format("Not a picture: {}", error.what())};
    }
}

/// The value of `name` in the query or fragment of an address.
std::string AddressValue(std::string_view address, std::string_view name) {
    const size_t start = address.find_first_of("?#");
    if (start == std::string_view::npos) return {};
    // Query and fragment are read as one list: "page?a=1#b=2" gives the pairs "a=1" and "b=2". The
    // first match wins.
    for (std::string_view rest = address.substr(start + 1); !rest.empty();) {
        const size_t end = rest.find_first_of("&#");
        const std::string_view pair = rest.substr(0, end);
        // The sign after the name must be "=", so that asking for "error" passes over
        // "error_reason=x".
        if (pair.starts_with(name) && pair.size() > name.size() && pair[name.size()] == '=') {
            return UrlDecode(pair.substr(name.size() + 1));
        }
        // `npos` + 1 is 0, so going on would cut nothing and loop for ever.
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return {};
}

Task<FacebookLoginResult> Dialog(std::vector<std::string> permissions) {
    co_await WaitFor::NextFrame();
    const std::string app = Settings::GetString("social.appId");
    const std::string redirect = fmt::format("fb{}://authorize/", app);
    // Fresh for each login: 12 random bytes as 24 hexadecimal digits, expected back unchanged in
    // the final address.
    const std::string state = ToHex(RandomBytes(StateBytes));
    const std::string address =
        fmt::format("{}/{}/dialog/oauth?client_id={}&redirect_uri={}&state={}&scope={}&response_type=token",
                    Trimmed(Settings::GetString("facebook.loginUrl")), GraphVersion, UrlEncode(app),
                    UrlEncode(redirect), state, UrlEncode(fmt::format("{}", fmt::join(permissions, ","))));
    // Without a page to show, `ending` stays empty and takes the same way out as a page that gave
    // nothing.
    const std::string ending = SignInPage::Show ? co_await SignInPage::Show(address) : std::string();
    if (ending.empty()) co_return FacebookLoginResult{.error = "The login page could not be shown"};
    if (!ending.starts_with(redirect)) co_return FacebookLoginResult{.error = "The login page led elsewhere"};
    if (const std::string error = AddressValue(ending, "error"); !error.empty()) {
        const Json raw = Json::Object({{"error", error}, {"error_reason", AddressValue(ending, "error_reason")}});
        // The word for a player who declined: that is a cancelled login, not an error.
        if (error == "access_denied") co_return FacebookLoginResult{.cancelled = true, .rawResult = raw.ToString()};
        co_return FacebookLoginResult{.error = raw.ToString()};
    }
    // The answer must be to this request, not one that another page slipped in.
    if (AddressValue(ending, "state") != state)
        co_return FacebookLoginResult{.error = "The login answered another request"};
    const std::string token = AddressValue(ending, "access_token");
    if (IsBlank(token)) co_return FacebookLoginResult{.error = "The login gave no token"};

    const HttpResponse me =
        co_await Http::Send({.url = fmt::format("{}/me?access_token={}",
                                                Trimmed(Settings::GetString("facebook.graphUrl")), UrlEncode(token)),
                             .timeoutSeconds = FacebookClient::TimeoutSeconds,
                             .maxBytes = MaxAnswerBytes});
    const GraphResult identity = Read(me, "");
    const Json& userId = identity.json["id"];
    if (!identity.error.empty() || !userId.IsString() || IsBlank(userId.AsString())) {
        co_return FacebookLoginResult{.error = identity.error.empty() ? "Graph gave no user id" : identity.error};
    }
    Secrets::Set(TokenName, token);
    Secrets::Set(UserIdName, userId.AsString());
    // What the game may log of the login: never the token.
    co_return FacebookLoginResult{.rawResult =
                                      Json::Object({{"user_id", userId.AsString()},
                                                    {"access_token", "[redacted]"},
                                                    {"expires_in", AddressValue(ending, "expires_in")},
                                                    {"granted_scopes", fmt::format("{}", fmt::join(permissions, ","))}})
                                          .ToString()};
}

Task<GraphResult> Refused(std::string url) {
    // The refusal comes in a later frame, so a caller never gets it within its own call.
    co_await WaitFor::NextFrame();
    co_return GraphResult{.error = fmt::format("Refused to fetch an address that is not http(s): {:.60}", url)};
}

}  // namespace

bool FacebookClient::IsInitialized() {
    return Runtime::Get<State>().initialized;
}

void FacebookClient::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    // A second caller that has no listener keeps the first one's.
    if (onHideUnity) hideListener = std::move(onHideUnity);
    // The callback is a parameter, not a capture: the lambda object is gone after this statement,
    // while the coroutine keeps its parameters across the wait.
    [](std::function<void()> done) -> Task<> {
        co_await WaitFor::NextFrame();
        // Set first, so the callback already finds `IsInitialized` true.
        Runtime::Get<State>().initialized = true;
        if (done) done();
    }(std::move(onInitComplete));
}

void FacebookClient::ActivateApp() {
    SocialEvents::LogAppEvent("fb_mobile_activate_app", 0, {});
}

// Asks only the device, not Graph: an expired token counts until an answer with code 190 removes
// it.
bool FacebookClient::IsLoggedIn() {
    return IsInitialized() && Secrets::Get(TokenName) && Secrets::Get(UserIdName);
}

std::string FacebookClient::UserId() {
    return IsLoggedIn() ? Secrets::Get(UserIdName).value_or("") : "";
}

std::string FacebookClient::AccessToken() {
    return IsLoggedIn() ? Secrets::Get(TokenName).value_or("") : "";
}

Task<FacebookLoginResult> FacebookClient::LogInWithReadPermissions(std::vector<std::string> permissions) {
    // False tells the game that it is covered, true that it shows again. Declined and failed
    // logins come back as results, so the second call follows them too.
    if (hideListener) hideListener(false);
    FacebookLoginResult result = co_await Dialog(std::move(permissions));
    if (hideListener) hideListener(true);
    co_return result;
}

void FacebookClient::LogOut() {
    // The app's access ends on the server too; the device forgets the token whether or not that is heard.
    if (const std::optional<std::string> token = Secrets::Get(TokenName)) {
        // Sent without waiting for the answer. The request holds its own copy of the token, so
        // removing the secret below does not touch it.
        Http::Send({.url = fmt::format("{}/me/permissions?access_token={}",
                                       Trimmed(Settings::GetString("facebook.graphUrl")), UrlEncode(*token)),
                    .method = "DELETE",
                    .timeoutSeconds = TimeoutSeconds,
                    .maxBytes = MaxAnswerBytes});
    }
    Secrets::Remove(TokenName);
    Secrets::Remove(UserIdName);
}

void FacebookClient::AppRequest(std::string message, std::string title) {
    ServiceRecord::Add("social", "app_request", Json::Object({{"message", message}, {"title", title}}));
}

// "/me?fields=id" becomes "me?fields=id", and as that has a "?" already, the token follows after
// "&". When logged out, the parameter is there but empty.
Task<GraphResult> FacebookClient::Get(std::string path) {
    while (path.starts_with('/')) path.erase(0, 1);
    std::string url = fmt::format("{}/{}", Trimmed(Settings::GetString("facebook.graphUrl")), path);
    url += fmt::format("{}access_token={}", url.find('?') == std::string::npos ? '?' : '&', UrlEncode(AccessToken()));
    const HttpResponse response =
        co_await Http::Send({.url = url, .timeoutSeconds = TimeoutSeconds, .maxBytes = MaxPictureBytes});
    // Named by the path and not by `url`, which contains the token.
    co_return Read(response, "facebook/" + path);
}

// Unlike `Get`, this adds no token, as the address may lead to any host.
Task<GraphResult> FacebookClient::DownloadPicture(std::string url) {
    if (!IsWebAddress(url)) co_return co_await Refused(std::move(url));
    const HttpResponse response =
        co_await Http::Send({.url = url, .timeoutSeconds = TimeoutSeconds, .maxBytes = MaxPictureBytes});
    co_return Read(response, "facebook/" + url);
}

}  // namespace glimmer::inline platform
