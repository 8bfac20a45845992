/*
 * Starts the attribution client once, for the single surviving instance, and logs the kind of deep
 * link received. SendEvent is static and keeps no state; it writes an event to the log and then
 * passes it to the client.
 */
#include "services/attribution/apps_flyer_object_script.h"

#include "foundation/routines/behaviour_extensions.h"
#include "foundation/util/quo_util.h"
#include "platform/runtime/log.h"
#include "platform/services/analytics.h"
#include "platform/storage/settings.h"

namespace glimmer::services {
namespace {

const char* Outcome(Attribution::DeepLink link) {
    switch (link) {
        case Attribution::DeepLink::Deferred: return "This is a deferred deep link";
        case Attribution::DeepLink::Direct: return "This is a direct deep link";
        case Attribution::DeepLink::NotFound: return "Deep link not found";
        default: return "Deep link error";
    }
}

}  // namespace

void AppsFlyerObjectScript::OnCreate() {
    // A duplicate must stop here, or it would subscribe to deep links and start the client a
    // second time.
    if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance)) return;
    Attribution::DeepLinkReceived.Subscribe(this, [](Attribution::DeepLink link) { Log::Info(Outcome(link)); });
    Attribution::Start(Settings::GetString("attribution.developerKey"),
                       {.appId = Settings::GetString("attribution.appId"),
                        .debug = isDebug,
                        .conversionData = getConversionData,
                        .sandboxPurchases = QuoUtil::IsTestUser()});
    SendEvent("AppLaunch");
}

void AppsFlyerObjectScript::SendEvent(const std::string& eventName,
                                      const std::vector<std::pair<std::string, std::string>>& eventValues) {
    // The log text and the parameter list are built in one pass, so they hold the same pairs in
    // the same order. An event sent without values carries DefaultValue = 1.
    std::string line = eventName + ": \n";
    AnalyticsParameters values;
    for (const auto& [key, value] : eventValues) {
        line += fmt::format("{}: {}\n", key, value);
        values.push_back({key, value});
    }
    Log::Info(line);
    Attribution::SendEvent(eventName, values);
}

}  // namespace glimmer::services
