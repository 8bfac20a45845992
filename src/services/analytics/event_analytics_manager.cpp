/*
 * Passes events to the analytics client and works out the level values that they carry. Ordinary
 * events go through a readiness check and are lost if it fails, while the Firebase path waits for
 * the fetch instead. The component also turns purchase signals into reports.
 */
#include "services/analytics/event_analytics_manager.h"

#include "foundation/routines/behaviour_extensions.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"
#include "services/analytics/common_parameters.h"
#include "services/config/fire_events.h"
#include "services/game_facts.h"

namespace glimmer::services {

Ref<EventAnalyticsManager> EventAnalyticsManager::Instance() {
    // A known instance is used first, then one already placed in a scene, and just when both are
    // missing is a new object created.
    if (instance) return instance;
    Log::Info("cant find instance");
    const auto placed = Scenes::FindAll<EventAnalyticsManager>();
    return placed.empty() ? &SceneObject::Create("EventAnalyticsManager").Add<EventAnalyticsManager>() : placed.front();
}

void EventAnalyticsManager::OnCreate() {
    // A duplicate must leave before subscribing, or one purchase would be reported twice.
    if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, instance)) return;
    if (facts::Links.purchaseStarted) facts::Links.purchaseStarted->Subscribe(this, AnalyticsGemsShopBuyClick);
    if (!facts::Links.purchaseSucceeded) return;
    facts::Links.purchaseSucceeded->Subscribe(this, [](Text id) {
        // The signal brings just the product id, so price, currency and receipt are looked up when
        // it arrives.
        const facts::PurchaseDetails details = facts::Links.purchaseDetails(id);
        ReportPurchase({id, details.currencyCode, details.localizedPrice, details.receipt});
    });
}

bool EventAnalyticsManager::CheckPlatformAndCheckInitialize() {
    return FireEvents::Instance && FireEvents::Instance->firebaseInitialized;
}

void EventAnalyticsManager::SetEventLog(Text text) {
    Log::Info("<color=orange>{}</color>", text);
}

int EventAnalyticsManager::Level() {
    // Progress counts from zero while the reported level counts from one: progress 4 gives level
    // 5.
    const auto place = facts::RewardMap();
    return place ? place->progress + 1 : StaticPlayerPref::OpenLevel();
}

int EventAnalyticsManager::LevelName() {
    return facts::RewardMap().value_or(facts::RewardMapPlace{}).rewardIndex;
}

AnalyticsParameters EventAnalyticsManager::DefaultParametersIntStringCopy() {
    return {parameter::Level(), parameter::Revision(), parameter::LastLevel(), parameter::LastRevision(),
            parameter::LevelName()};
}

void EventAnalyticsManager::SendQuietly(Text eventName, const AnalyticsParameters& parameters) {
    if (CheckPlatformAndCheckInitialize()) Analytics::LogEvent(eventName, parameters);
}

void EventAnalyticsManager::SendEvent(Text eventName, AnalyticsParameters parameters) {
    SendQuietly(eventName, parameters);
    std::string line = fmt::format("AnalyticsEventLog - {}: \n", eventName);
    for (const AnalyticsParameter& parameter : parameters) {
        // The value is a variant, and the visitor formats whichever type it holds.
        std::visit([&](const auto& value) { line += fmt::format("{}: {}\n", parameter.name, value); }, parameter.value);
    }
    SetEventLog(line);
}

void EventAnalyticsManager::SendRetentionEvent(Text eventName) {
    SendFirebaseEvent(eventName, {{"Last Opened Level", StaticPlayerPref::LastOpenedLevel()}});
}

void EventAnalyticsManager::SendFirebaseEvent(Text eventName, AnalyticsParameters parameters) {
    // Checked before readiness, so an empty list throws whether or not the client is ready.
    if (parameters.empty()) throw std::invalid_argument("No parameters provided for event " + eventName);
    if (CheckPlatformAndCheckInitialize()) return Analytics::LogEvent(eventName, parameters);
    // Name and parameters are captured by copy, because the caller's references may be gone when
    // the fetch completes. If that fetch fails, the event is dropped.
    FireEvents::OnFetchCompletedStatic.SubscribeOnce(Forever(), [eventName, parameters](bool isSuccessful) {
        if (isSuccessful) Analytics::LogEvent(eventName, parameters);
    });
}

}  // namespace glimmer::services
