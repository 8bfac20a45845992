#pragma once

#include <optional>
#include <string>

#include "platform/net/http.h"
#include "platform/storage/settings.h"
#include "standins/stand_ins.h"
#include "tests/support/runtime_test.h"

namespace glimmer::standins {

/// The stand-ins on this test's clock and user folder, reached as the game reaches them: over the wire, with TLS
/// trusted through the setting they publish.
class StandInTest : public RuntimeTest {
protected:
    StandInTest() { Restart(); }

    /// As at the next start of the game: the same folder, new processes' worth of state.
    void Restart() {
        standIns.reset();
        standIns.emplace(clock, StandIns::Options{.server = {.recordRequests = true}});
        for (const auto& [setting, value] : standIns->Published().Members()) Settings::Override(setting, value);
    }

    HttpResponse Send(HttpRequest request) {
        Task<HttpResponse> task = Http::Send(std::move(request));
        EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }, 5));
        return task.Result();
    }

    HttpResponse Get(std::string url) { return Send({.url = std::move(url)}); }

    /// The body of the answer to a POST of `body` to the cloud.
    Json Cloud(std::string_view call, std::string_view body,
               std::vector<std::pair<std::string, std::string>> headers = {}) {
        headers.emplace_back("Content-Type", "application/json");
        const HttpResponse response = Send({.url = Settings::GetString("cloud.url") + std::string(call),
                                            .method = "POST",
                                            .headers = std::move(headers),
                                            .body = std::string(body)});
        return Json::Parse(response.body);
    }

    /// The login page, as the game opens it: with the secret that the stand-ins published to it.
    HttpResponse OpenLoginPage(std::string page, std::string decision = "") {
        return Send({.url = std::move(page),
                     .method = decision.empty() ? "GET" : "POST",
                     .headers = {{"X-Login-Secret", Settings::GetString("facebook.loginSecret")}},
                     .body = decision.empty() ? "" : "decision=" + decision});
    }

    /// A Facebook token of the player on this computer, from the login page.
    std::string FacebookToken() {
        const HttpResponse answer = OpenLoginPage(LoginPage(), "allow");
        const std::string location = Json::Parse(answer.body)["location"].AsString();
        const size_t start = location.find("access_token=") + 13;
        return location.substr(start, location.find('&', start) - start);
    }

    static std::string LoginPage(std::string_view redirect = "fbglimmerdrop://authorize/") {
        return Settings::GetString("facebook.loginUrl") +
               "/v13.0/dialog/oauth?client_id=glimmerdrop&redirect_uri=" + UrlEncode(redirect) +
               "&state=s1&scope=public_profile,email&response_type=token";
    }

    std::optional<StandIns> standIns;
};

}  // namespace glimmer::standins
