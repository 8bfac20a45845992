/*
 * Serves one JSON object whose members are texts, merged anew for each request in the normal mode
 * from the remote_config resource and two further layers. The handler captures those two layers
 * once, when ServeConfig runs.
 */
#include "standins/config_server.h"

#include "platform/storage/paths.h"
#include "standins/stand_ins.h"

namespace glimmer::standins {
namespace {

Json Values(const Json& served, const Json& overlay) {
    const Json document = Json::Parse(Resources::LoadText("remote_config"));
    Json values = Json::Object();
    for (const Json& key : document["shippedCopies"].Items()) {
        values.Set(key.AsString(), Resources::LoadText(key.AsString()));
    }
    // The order sets precedence: a later layer overwrites an earlier one, and each can overwrite a
    // shipped copy of the same key. The number 5 is stored as the text "5".
    for (const Json* layer : {&document["values"], &served, &overlay}) {
        for (const auto& [key, value] : layer->Members()) values.Set(key, value.IsString() ? value : value.ToString());
    }
    return values;
}

}  // namespace

void ServeConfig(StandIns& standIns) {
    const auto answer = [served = standIns.RemoteValues(),
                         overlay = standIns.options.remoteConfig](const Request& request) {
        if (request.mode == "throttle") return Reply{429};
        if (request.mode == "pending") return Reply{202};
        return Reply::Of(Values(served, overlay));
    };
    standIns.Publish("remoteConfig.url",
                     standIns.server.ServeHttp("config", answer, {"throttle", "pending"}) + "/config");
}

}  // namespace glimmer::standins
