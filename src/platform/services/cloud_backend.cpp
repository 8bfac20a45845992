/*
 * Talks to the PlayFab web API and gives every API call's outcome as a `CloudReply`. The public
 * calls build a JSON body and pass through `Client`, `File` or `Login` to `Post`, which adds the
 * token, sends the request and lets `Judge` read the answer. `Login` stores the two tokens that
 * the other API calls need, so without stored tokens those fail before anything is sent.
 * `Download` and `Upload` go round all this: they send no token, check the address first and
 * return the plain HTTP response.
 */
#include "platform/services/cloud_backend.h"

#include <fmt/format.h>

#include "platform/runtime/runtime.h"
#include "platform/storage/secrets.h"
#include "platform/storage/settings.h"
#include "platform/text/json.h"
#include "platform/text/strings.h"

namespace glimmer::inline platform {
namespace {

// `Login` writes the secrets under these names and `Post` reads them.
constexpr std::string_view SessionTicketName = "cloud.sessionTicket", EntityTokenName = "cloud.entityToken";
/// The answer to a call is small; files go by Download and Upload.
constexpr size_t MaxReplyBytes = size_t{1} << 20;

struct Session final : System {
    // Empty until `SetTitleId` is called; the setting counts until then.
    std::optional<std::string> titleId;
};

std::string BaseUrl() {
    std::string url = Settings::GetString("cloud.url");
    if (IsBlank(url)) return fmt::format("https://{}.playfabapi.com", CloudBackend::TitleId());
    while (url.ends_with('/')) url.pop_back();
    return url;
}

// Gives one form to all exchanges without a usable answer: no connection, a body that is not JSON,
// and a login without its tokens. Callers can recognise them by `errorCode`.
CloudError ConnectionFailure(std::string message) {
    return {.code = 503,
            .status = "Service Unavailable",
            .error = "Connection error",
            .errorCode = CloudError::ConnectionError,
            .errorMessage = std::move(message)};
}

/// As the official clients judge: by the body, whatever the status says.
CloudReply Judge(const HttpResponse& response) {
    if (response.IsNetworkError()) return {ConnectionFailure(response.error), {}};
    Json body;
    try {
        body = Json::Parse(response.body);
    } catch (const JsonError& error) {
        // A web page sent by a proxy ends here, for example. The error's code is then 503, and the
        // true HTTP status stands only in the message.
        return {
            ConnectionFailure(fmt::format("HTTP {}, an answer that is not JSON: {}", response.status, error.what())),
            {}};
    }
    // Success takes an object without "error" and with an object under "data". So a 200 with the
    // body {"code":200} fails as "UnknownError", while a 500 whose body has the right form
    // succeeds.
    if (!body.IsObject() || body.Contains("error") || !body["data"].IsObject()) {
        // Each field is read only if it has the expected type, and otherwise gets a fallback. With
        // HTTP status 400, {"error":"AccountNotFound","errorCode":1001} gives code 400 from the
        // response, error code 1001 and an empty message.
        CloudError error{.code = body["code"].IsNumber() ? body["code"].AsInt() : response.status,
                         .status = body["status"].IsString() ? body["status"].AsString() : "",
                         .error = body["error"].IsString() ? body["error"].AsString() : "UnknownError",
                         .errorCode = body["errorCode"].IsNumber() ? body["errorCode"].AsInt() : 0,
                         .errorMessage = body["errorMessage"].IsString() ? body["errorMessage"].AsString() : "",
                         .errorDetails = body["errorDetails"]};
        if (!body.IsObject()) error.errorMessage = "An answer that is no object";
        return {std::move(error), {}};
    }
    return {std::nullopt, body["data"]};
}

// A coroutine that outlives its caller's statement, so path and body are taken by value. The
// header name is only a view, and its text must last until the request is built; the callers pass
// literals.
Task<CloudReply> Post(std::string path, Json body, std::optional<std::string_view> tokenHeader) {
    HttpRequest request{.url = BaseUrl() + path,
                        .method = "POST",
                        .headers = {{"Content-Type", "application/json"}},
                        .body = body.ToString(),
                        .timeoutSeconds = CloudBackend::TimeoutSeconds,
                        .maxBytes = MaxReplyBytes};
    if (tokenHeader) {
        const std::string_view name = *tokenHeader == "X-Authorization" ? SessionTicketName : EntityTokenName;
        const std::optional<std::string> token = Secrets::Get(name);
        // Answered here without sending anything, in the form of a refusal by the backend, so
        // callers handle a missing login like any other `CloudError`.
        if (!token) {
            co_return CloudReply{CloudError{.code = 401,
                                            .status = "Unauthorized",
                                            .error = "NotAuthenticated",
                                            .errorCode = 1074,
                                            .errorMessage = "Not logged in"},
                                 {}};
        }
        request.headers.emplace_back(*tokenHeader, *token);
    }
    co_return Judge(co_await Http::Send(std::move(request)));
}

Task<CloudReply> Client(std::string call, Json body) {
    return Post("/Client/" + call, std::move(body), "X-Authorization");
}

Task<CloudReply> File(std::string call, Json body) {
    return Post("/File/" + call, std::move(body), "X-EntityToken");
}

/// Keeps the tokens and hands the rest on.
Task<CloudReply> Login(std::string call, Json body) {
    // Only logins carry the title id in the body; the other calls have it at most in the host
    // name.
    body.Set("TitleId", CloudBackend::TitleId());
    CloudReply reply = co_await Post("/Client/" + call, std::move(body), std::nullopt);
    if (!reply.Succeeded()) co_return reply;
    // Both references point into `reply.data`, so the tokens must be stored before they are
    // removed from it.
    const Json& ticket = reply.data["SessionTicket"];
    const Json& entityToken = reply.data["EntityToken"]["EntityToken"];
    // All three are checked before anything is stored, so an incomplete answer leaves the tokens
    // of an earlier login as they were.
    if (!ticket.IsString() || !entityToken.IsString() || !reply.data["PlayFabId"].IsString()) {
        co_return CloudReply{ConnectionFailure("A login answer without its tokens"), {}};
    }
    Secrets::Set(SessionTicketName, ticket.AsString());
    Secrets::Set(EntityTokenName, entityToken.AsString());
    reply.data.Remove("SessionTicket");
    // Only the inner token goes. {"EntityToken":{"EntityToken":"t","Entity":{}}} becomes
    // {"EntityToken":{"Entity":{}}}, so the caller can still read the entity that the file calls
    // need.
    Json token = reply.data["EntityToken"];
    token.Remove("EntityToken");
    reply.data.Set("EntityToken", std::move(token));
    co_return reply;
}

Json Entity(const EntityKey& entity) {
    return Json::Object({{"Id", entity.Id}, {"Type", entity.Type}});
}

Json Texts(const std::vector<std::string>& texts) {
    Json array = Json::Array();
    for (const std::string& text : texts) array.Add(text);
    return array;
}

Task<HttpResponse> Refused(std::string url) {
    // Waits a frame so that a refusal, like a real answer, never comes within the call itself.
    co_await WaitFor::NextFrame();
    co_return HttpResponse{.error = fmt::format("Refused to fetch an address that is not http(s): {:.60}", url)};
}

}  // namespace

std::string CloudError::Report() const {
    // Gives "400 AccountNotFound (1001): User not found", for example, followed by the details as
    // JSON if there are any.
    std::string report = fmt::format("{} {} ({}): {}", code, error, errorCode, errorMessage);
    if (errorDetails.IsObject() && errorDetails.Size() > 0) report += " " + errorDetails.ToString();
    return report;
}

void CloudBackend::SetTitleId(std::string titleId) {
    Runtime::Get<Session>().titleId = std::move(titleId);
}

std::string CloudBackend::TitleId() {
    const std::optional<std::string>& titleId = Runtime::Get<Session>().titleId;
    // A blank title id counts as none and falls back to the setting. This is evaluated for each
    // request, so a change takes effect with the next one.
    return titleId && !IsBlank(*titleId) ? *titleId : Settings::GetString("cloud.titleId");
}

Task<CloudReply> CloudBackend::LoginWithFacebook(std::string accessToken, bool createAccount) {
    return Login("LoginWithFacebook",
                 Json::Object({{"AccessToken", std::move(accessToken)}, {"CreateAccount", createAccount}}));
}

Task<CloudReply> CloudBackend::LoginWithApple(std::string identityToken, bool createAccount) {
    return Login("LoginWithApple",
                 Json::Object({{"IdentityToken", std::move(identityToken)}, {"CreateAccount", createAccount}}));
}

Task<CloudReply> CloudBackend::GetUserData(std::vector<std::string> keys) {
    return Client("GetUserData", Json::Object({{"Keys", Texts(keys)}}));
}

Task<CloudReply> CloudBackend::UpdateUserData(std::map<std::string, std::string> data) {
    Json values = Json::Object();
    for (const auto& [key, value] : data) values.Set(key, value);
    return Client("UpdateUserData", Json::Object({{"Data", std::move(values)}}));
}

Task<CloudReply> CloudBackend::UpdatePlayerStatistics(std::map<std::string, int> statistics) {
    Json list = Json::Array();
    // {"score", 5} becomes {"StatisticName":"score","Value":5}. The map's keys are unique, so no
    // statistic is listed twice.
    for (const auto& [name, value] : statistics) list.Add(Json::Object({{"StatisticName", name}, {"Value", value}}));
    return Client("UpdatePlayerStatistics", Json::Object({{"Statistics", std::move(list)}}));
}

Task<CloudReply> CloudBackend::GetPlayerStatistics(std::vector<std::string> names) {
    return Client("GetPlayerStatistics", Json::Object({{"StatisticNames", Texts(names)}}));
}

Task<CloudReply> CloudBackend::GetFriendsList() {
    return Client("GetFriendsList", Json::Object({{"ExternalPlatformFriends", "Facebook"}}));
}

Task<CloudReply> CloudBackend::GetFriendLeaderboard(std::string statistic, int maxResults) {
    return Client("GetFriendLeaderboard", Json::Object({{"StatisticName", std::move(statistic)},
                                                        {"StartPosition", 0},
                                                        {"MaxResultsCount", maxResults},
                                                        {"ExternalPlatformFriends", "Facebook"}}));
}

Task<CloudReply> CloudBackend::ExecuteCloudScript(std::string functionName, bool generatePlayStreamEvent) {
    return Client("ExecuteCloudScript", Json::Object({{"FunctionName", std::move(functionName)},
                                                      {"GeneratePlayStreamEvent", generatePlayStreamEvent}}));
}

Task<CloudReply> CloudBackend::GetFiles(EntityKey entity) {
    return File("GetFiles", Json::Object({{"Entity", Entity(entity)}}));
}

Task<CloudReply> CloudBackend::InitiateFileUploads(EntityKey entity, std::vector<std::string> fileNames) {
    // The first step of an upload: the answer brings the addresses, `Upload` sends the bytes to
    // them, and `FinalizeFileUploads` makes the files take effect. `AbortFileUploads` gives up a
    // pending upload instead.
    return File("InitiateFileUploads", Json::Object({{"Entity", Entity(entity)}, {"FileNames", Texts(fileNames)}}));
}

Task<CloudReply> CloudBackend::FinalizeFileUploads(EntityKey entity, std::vector<std::string> fileNames,
                                                   int profileVersion) {
    Json body = Json::Object({{"Entity", Entity(entity)}, {"FileNames", Texts(fileNames)}});
    // Zero counts as a version and is sent.
    if (profileVersion >= 0) body.Set("ProfileVersion", profileVersion);
    return File("FinalizeFileUploads", std::move(body));
}

Task<CloudReply> CloudBackend::AbortFileUploads(EntityKey entity, std::vector<std::string> fileNames) {
    return File("AbortFileUploads", Json::Object({{"Entity", Entity(entity)}, {"FileNames", Texts(fileNames)}}));
}

Task<HttpResponse> CloudBackend::Download(std::string url, size_t maxBytes) {
    if (!IsWebAddress(url)) return Refused(std::move(url));
    return Http::Send({.url = std::move(url), .timeoutSeconds = TimeoutSeconds, .maxBytes = maxBytes});
}

Task<HttpResponse> CloudBackend::Upload(std::string url, std::string bytes) {
    if (!IsWebAddress(url)) return Refused(std::move(url));
    // `maxBytes` limits the answer here, not the bytes that are sent.
    return Http::Send({.url = std::move(url),
                       .method = "PUT",
                       .headers = {{"Content-Type", "application/octet-stream"}},
                       .body = std::move(bytes),
                       .timeoutSeconds = TimeoutSeconds,
                       .maxBytes = MaxReplyBytes});
}

bool IsWebAddress(std::string_view url) {
    const auto after = [&](std::string_view scheme) {
        return url.size() > scheme.size() && ToLower(std::string(url.substr(0, scheme.size()))) == scheme;
    };
    const size_t start = after("https://") ? 8 : after("http://") ? 7 : 0;
    if (start == 0) return false;
    const char first = url[start];
    return first != '/' && first != '?' && first != '#' && first != '@' &&
           url.find_first_of(" \r\n\t") == std::string_view::npos;
}

}  // namespace glimmer::inline platform
