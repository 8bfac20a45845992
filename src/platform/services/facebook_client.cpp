#include "platform/services/facebook_client.h"

#include <fmt/format.h>

#include "platform/net/http.h"
#include "platform/runtime/runtime.h"
#include "platform/services/analytics.h"
#include "platform/services/cloud_backend.h"
#include "platform/services/service_record.h"
#include "platform/storage/secrets.h"
#include "platform/storage/settings.h"
#include "platform/text/strings.h"

namespace glimmer::inline platform {
namespace {

constexpr std::string_view TokenName = "facebook.accessToken", UserIdName = "facebook.userId";
constexpr std::string_view GraphVersion = "v13.0";
/// The Graph's word for a token that is expired or withdrawn.
constexpr int InvalidToken = 190;
constexpr size_t MaxAnswerBytes = size_t{1} << 20;

struct State final : System {
    bool initialized = false;
};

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
    if (json) {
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

Task<FacebookLoginResult> Dialog(std::vector<std::string> permissions) {
    co_await WaitFor::NextFrame();
    if (!FacebookClient::LoginDialog || !co_await FacebookClient::LoginDialog(permissions)) {
        co_return FacebookLoginResult{.cancelled = true, .rawResult = R"({"cancelled":true})"};
    }
    const std::string url = fmt::format(
        "{}/{}/dialog/oauth?client_id={}&response_type=token&redirect_uri={}&scope={}",
        Trimmed(Settings::GetString("facebook.loginUrl")), GraphVersion,
        UrlEncode(Settings::GetString("social.appId")), UrlEncode("fbconnect://success"),
        UrlEncode(fmt::format("{}", fmt::join(permissions, ","))));
    const HttpResponse response = co_await Http::Send({.url = url,
                                                       .headers = {{"Accept", "application/json"}},
                                                       .timeoutSeconds = FacebookClient::TimeoutSeconds,
                                                       .maxBytes = MaxAnswerBytes});
    if (response.IsNetworkError()) co_return FacebookLoginResult{.error = response.error};
    Json answer;
    try {
        answer = Json::Parse(response.body);
    } catch (const JsonError& error) {
        co_return FacebookLoginResult{.error = fmt::format("HTTP {}: {}", response.status, error.what())};
    }
    if (answer["error"].IsString() && answer["error"].AsString() == "access_denied") {
        answer.Remove("access_token");
        co_return FacebookLoginResult{.cancelled = true, .rawResult = answer.ToString()};
    }
    if (answer.Contains("error")) co_return FacebookLoginResult{.error = ErrorText(answer["error"])};
    const Json& token = answer["access_token"];
    const Json& userId = answer["user_id"];
    if (!token.IsString() || IsBlank(token.AsString()) || !userId.IsString() || IsBlank(userId.AsString())) {
        co_return FacebookLoginResult{.error = fmt::format("HTTP {}: an answer without a token", response.status)};
    }
    Secrets::Set(TokenName, token.AsString());
    Secrets::Set(UserIdName, userId.AsString());
    // What the game may log of the login.
    answer.Set("access_token", "[redacted]");
    co_return FacebookLoginResult{.rawResult = answer.ToString()};
}

Task<GraphResult> Refused(std::string url) {
    co_await WaitFor::NextFrame();
    co_return GraphResult{.error = fmt::format("Refused to fetch an address that is not http(s): {:.60}", url)};
}

}  // namespace

bool FacebookClient::IsInitialized() {
    return Runtime::Get<State>().initialized;
}

void FacebookClient::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    hideListener = std::move(onHideUnity);
    [](std::function<void()> done) -> Task<> {
        co_await WaitFor::NextFrame();
        Runtime::Get<State>().initialized = true;
        if (done) done();
    }(std::move(onInitComplete));
}

void FacebookClient::ActivateApp() {
    SocialEvents::LogAppEvent("fb_mobile_activate_app", 0, {});
}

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
    if (hideListener) hideListener(false);
    FacebookLoginResult result = co_await Dialog(std::move(permissions));
    if (hideListener) hideListener(true);
    co_return result;
}

void FacebookClient::LogOut() {
    Secrets::Remove(TokenName);
    Secrets::Remove(UserIdName);
}

void FacebookClient::AppRequest(std::string message, std::string title) {
    ServiceRecord::Add("social", "app_request", Json::Object({{"message", message}, {"title", title}}));
}

Task<GraphResult> FacebookClient::Get(std::string path) {
    while (path.starts_with('/')) path.erase(0, 1);
    std::string url = fmt::format("{}/{}", Trimmed(Settings::GetString("facebook.graphUrl")), path);
    url += fmt::format("{}access_token={}", url.find('?') == std::string::npos ? '?' : '&', UrlEncode(AccessToken()));
    const HttpResponse response =
        co_await Http::Send({.url = url, .timeoutSeconds = TimeoutSeconds, .maxBytes = MaxPictureBytes});
    co_return Read(response, "facebook/" + path);
}

Task<GraphResult> FacebookClient::DownloadPicture(std::string url) {
    if (!IsWebAddress(url)) co_return co_await Refused(std::move(url));
    const HttpResponse response =
        co_await Http::Send({.url = url, .timeoutSeconds = TimeoutSeconds, .maxBytes = MaxPictureBytes});
    co_return Read(response, "facebook/" + url);
}

}  // namespace glimmer::inline platform
