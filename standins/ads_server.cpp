/*
 * Answers ad calls with fixed terms and a rotating creative. The path picks the call, from
 * starting through loading to showing, and the format in the body picks the terms. The turn
 * counter inside the handler is the one thing kept between requests.
 */
#include "standins/ads_server.h"

#include <array>

#include "standins/stand_ins.h"

namespace glimmer::standins {
namespace {

constexpr int NoContent = 204, BadRequest = 400, Unauthorized = 401;
constexpr std::array Creatives{"bounce", "fireball", "piggy"};

struct Terms {
    double seconds, revenue;
};
constexpr Terms Interstitial{3, 0.008}, Rewarded{5, 0.015};

}  // namespace

void ServeAds(StandIns& standIns) {
    const auto answer = [turn = size_t{0}](const Request& request) mutable {
        Json body;
        try {
            body = Json::Parse(request.body);
        } catch (const JsonError& error) {
            return Reply::Of(Json::Object({{"error", error.what()}}), BadRequest);
        }
        // Any other format, or none, gets the interstitial terms.
        const Terms& terms = body["format"] == "Rewarded" ? Rewarded : Interstitial;
        if (request.path == "/start") {
            const Json& key = body["keyDigest"];
            return key.IsString() && !key.AsString().empty() ? Reply::Of(Json::Object({{"country", body["country"]}}))
                                                             : Reply{Unauthorized};
        }
        // Comes after the start call, which therefore still succeeds in this mode.
        if (request.mode == "nofill") return Reply{NoContent};
        if (request.path == "/load") return Reply::Of(Json::Object({{"network", "House"}}));
        if (request.path != "/show") return Reply::NotFound();
        // The first three shows give bounce, fireball and piggy, and the fourth gives bounce
        // again.
        return Reply::Of(Json::Object({{"creative", Creatives[turn++ % Creatives.size()]},
                                       {"seconds", terms.seconds},
                                       {"revenue", terms.revenue}}));
    };
    standIns.Publish("ads.url", standIns.server.ServeHttp("ads", answer, {"nofill"}));
}

}  // namespace glimmer::standins
