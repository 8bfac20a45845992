#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/event.h"

/// The clients of the services that only listen. All write to the `ServiceRecord`; nothing leaves the device.
namespace glimmer::inline platform {

struct AnalyticsParameter {
    std::string name;
    std::variant<int, double, std::string> value;

    bool operator==(const AnalyticsParameter&) const = default;
};

/// A name may occur twice; the record then lists both values under it.
using AnalyticsParameters = std::vector<AnalyticsParameter>;

class Analytics {
public:
    static constexpr const char* EventLevelStart = "level_start";
    static constexpr const char* EventEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* EventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* EventPurchase = "purchase";
    static constexpr const char* EventScreenView = "screen_view";
    static constexpr const char* ParameterLevel = "level";
    static constexpr const char* ParameterValue = "value";
    static constexpr const char* ParameterItemName = "item_name";
    static constexpr const char* ParameterItemId = "item_id";
    static constexpr const char* ParameterVirtualCurrencyName = "virtual_currency_name";
    static constexpr const char* ParameterCurrency = "currency";
    static constexpr const char* ParameterPrice = "price";
    static constexpr const char* ParameterScreenName = "screen_name";
    static constexpr const char* ParameterScreenClass = "screen_class";
    static constexpr const char* PropertySignUpMethod = "sign_up_method";

    static void LogEvent(std::string_view name, const AnalyticsParameters& parameters = {});
    static void SetUserProperty(std::string_view name, std::string_view value);
    static void StartCollection(int sessionTimeoutMinutes);
};

/// The platform's own analytics, which need no start-up.
class HostAnalytics {
public:
    enum class LevelEvent { Start, Fail, Complete, Quit };

    static void LogCustom(std::string_view name, const AnalyticsParameters& fields);
    static void LogLevel(LevelEvent event, std::string_view levelName, int levelIndex, AnalyticsParameters fields = {});
};

class BusinessAnalytics {
public:
    static void LogSale(std::string_view currency, int cents, std::string_view itemType, std::string_view itemId,
                        std::string_view cartType);
};

class SocialEvents {
public:
    /// True when the setting "social.appId" is given.
    static bool IsInitialized();
    static void LogAppEvent(std::string_view name, double valueToSum, AnalyticsParameters parameters);
    static void LogPurchase(double price, std::string_view currency);
};

class Attribution {
public:
    /// The developer key is not part of this, so that it can't reach the record.
    struct Setup {
        std::string appId;
        bool debug = false, conversionData = false, sandboxPurchases = false;
    };
    enum class DeepLink { Direct, Deferred, NotFound, Error };

    /// Answers the start, a frame later. A desktop game is never opened through a link.
    static inline Event<DeepLink> DeepLinkReceived;

    /// Without a developer key nothing is recorded.
    static void Start(std::string_view developerKey, const Setup& setup);
    static void SendEvent(std::string_view name, const AnalyticsParameters& values);
    static void LogAdRevenue(const std::string& network, const std::string& mediationNetwork,
                             const std::string& currency, double revenue, AnalyticsParameters extras);
};

class PushMessaging {
public:
    static inline Event<const std::string&> TokenReceived;
    /// With the message's sender.
    static inline Event<const std::string&> MessageReceived;

    /// The token comes a frame later.
    static void Register();
};

class CrashReports {
public:
    /// From now on each fault is recorded.
    static void Start();
};

}  // namespace glimmer::inline platform
