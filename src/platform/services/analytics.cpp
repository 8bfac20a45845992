/*
 * Turns the calls of several listening services into entries of the `ServiceRecord`, each under
 * its service's name. Calls with a parameter list go through `Record`, which makes a JSON object
 * of it, while some with fixed fields build that object themselves. Attribution alone keeps state
 * here: a flag set by `Start` decides whether its later events are recorded. Answers to the game
 * are posted to the main thread instead of being raised within the call.
 */
#include "platform/services/analytics.h"

#include "platform/runtime/main_thread.h"
#include "platform/services/service_record.h"
#include "platform/storage/crypto.h"
#include "platform/storage/paths.h"
#include "platform/storage/settings.h"
#include "platform/text/strings.h"

namespace glimmer::inline platform {
namespace {

bool attributionStarted = false;

void Record(std::string_view service, std::string_view name, const AnalyticsParameters& parameters) {
    Json fields = Json::Object();
    for (const AnalyticsParameter& parameter : parameters) {
        Json value = std::visit([](const auto& held) { return Json(held); }, parameter.value);
        // The first value of a name stays plain and a second one makes a list: 1, 2 and 3 under
        // one name go from 1 to [1,2] to [1,2,3]. A parameter can't hold a list itself, so an
        // array found here is always such a merger.
        if (const Json* earlier = fields.Find(parameter.name)) {
            value = (earlier->IsArray() ? Json(*earlier) : Json::Array({*earlier})).Add(value);
        }
        fields.Set(parameter.name, std::move(value));
    }
    ServiceRecord::Add(service, name, std::move(fields));
}

}  // namespace

void Analytics::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
    Record("analytics", name, parameters);
}

void Analytics::SetUserProperty(std::string_view name, std::string_view value) {
    Record("analytics", "user_property", {{std::string(name), std::string(value)}});
}

void Analytics::StartCollection(int sessionTimeoutMinutes) {
    Record("analytics", "collection_started", {{"session_timeout_minutes", sessionTimeoutMinutes}});
}

void HostAnalytics::LogCustom(std::string_view name, const AnalyticsParameters& fields) {
    Record("host_analytics", name, fields);
}

void HostAnalytics::LogLevel(LevelEvent event, std::string_view levelName, int levelIndex, AnalyticsParameters fields) {
    // Put in front, so if the caller passes a `level_name` too, the record lists this one first.
    fields.insert(fields.begin(), {{"level_name", std::string(levelName)}, {"level_index", levelIndex}});
    // `LevelEvent::Complete` becomes "level_complete".
    LogCustom("level_" + ToLower(EnumName(event)), fields);
}

void BusinessAnalytics::LogSale(std::string_view currency, int cents, std::string_view itemType,
                                std::string_view itemId, std::string_view cartType) {
    ServiceRecord::Add("business_analytics", "business",
                       Json::Object({{"currency", currency},
                                     {"amount", cents},
                                     {"item_type", itemType},
                                     {"item_id", itemId},
                                     {"cart_type", cartType}}));
}

bool SocialEvents::IsInitialized() {
    return !IsBlank(Settings::GetString("social.appId"));
}

void SocialEvents::LogAppEvent(std::string_view name, double valueToSum, AnalyticsParameters parameters) {
    // A parameter of this name from the caller is kept, and both values are then listed.
    parameters.push_back({"value_to_sum", valueToSum});
    Record("social", name, parameters);
}

void SocialEvents::LogPurchase(double price, std::string_view currency) {
    Record("social", "purchase", {{"price", price}, {"currency", std::string(currency)}});
}

void Attribution::Start(std::string_view developerKey, const Setup& setup) {
    // Set anew by each call, so a later start with a blank key turns recording off again.
    attributionStarted = !IsBlank(developerKey);
    if (!attributionStarted) return;
    ServiceRecord::Add("attribution", "start",
                       Json::Object({{"app_id", setup.appId},
                                     {"debug", setup.debug},
                                     {"conversion_data", setup.conversionData},
                                     {"sandbox", setup.sandboxPurchases}}));
    // A start without a key has returned above and gets no such answer.
    MainThread::Post([] { DeepLinkReceived.Raise(DeepLink::NotFound); });
}

void Attribution::SendEvent(std::string_view name, const AnalyticsParameters& values) {
    if (attributionStarted) Record("attribution", name, values);
}

void Attribution::LogAdRevenue(const std::string& network, const std::string& mediationNetwork,
                               const std::string& currency, double revenue, AnalyticsParameters extras) {
    extras.insert(
        extras.begin(),
        {{"network", network}, {"mediation_network", mediationNetwork}, {"currency", currency}, {"revenue", revenue}});
    // Goes through `SendEvent`, so ad revenue too is dropped until a start with a key.
    SendEvent("ad_revenue", extras);
}

void PushMessaging::Register() {
    ServiceRecord::Add("push", "register");
    // The token is a digest of the user data path, so it stays the same from run to run while that
    // path does.
    MainThread::Post([] { TokenReceived.Raise(Sha256Hex(Paths::UserData().string())); });
}

void CrashReports::Start() {
    Faults::SetReporter([](std::string_view text) {
        // The text is copied because the view may be gone by the time the posted function runs.
        // The entry is made on the main thread, whichever thread reports the fault.
        MainThread::Post([text = std::string(text)] { Record("crash_reports", "fault", {{"text", text}}); });
    });
}

}  // namespace glimmer::inline platform
