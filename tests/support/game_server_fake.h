#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/storage/crypto.h"
#include "platform/text/json_value.h"
#include "standins/server.h"

namespace glimmer {

/// A game server of canned answers, by method and path. What is not given answers 404 as the server does.
class GameServerFake {
public:
    using Answer = std::function<standins::Reply(const standins::Request&)>;

    void On(const std::string& methodAndPath, Answer answer) {
        const std::lock_guard lock(mutex);
        answers[methodAndPath] = std::move(answer);
    }
    void On(const std::string& methodAndPath, Json body, int status = 200) {
        On(methodAndPath, [body, status](const standins::Request&) { return standins::Reply::Of(body, status); });
    }

    /// A session token as the server makes one, for a user whose session ends at `expiry`.
    static std::string Token(const std::string& userId, const std::string& username, int64_t expiry,
                             Json vars = Json()) {
        Json claims = Json::Object({{"tid", "t1"}, {"uid", userId}, {"usn", username}});
        if (!vars.IsNull()) claims.Set("vrs", vars);
        claims.Set("exp", expiry).Set("iat", expiry - 7200);
        const auto url = [](const std::string& text) { return ToBase64Url(text); };
        return url(R"({"alg":"HS256","typ":"JWT"})") + "." + url(claims.ToString()) + ".c2lnbmF0dXJl";
    }

    std::vector<standins::ServedRequest> Requests() { return server.TakeRequests(); }
    void SetMode(const std::string& mode) { server.SetMode("gameserver", mode); }

    std::mutex mutex;
    std::map<std::string, Answer> answers;
    // After what its thread reads, so that it stops first.
    standins::Server server{{.recordRequests = true}};
    const std::string url = server.ServeHttp("gameserver", [this](const standins::Request& request) {
        const std::lock_guard lock(mutex);
        const auto found = answers.find(request.method + " " + request.path);
        if (found == answers.end()) {
            return standins::Reply::Of(Json::Object({{"code", 5}, {"message", "Not Found"}}), 404);
        }
        return found->second(request);
    });
    const int port = std::stoi(url.substr(url.rfind(':') + 1));
};

}  // namespace glimmer
