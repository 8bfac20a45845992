/*
 * Reports income and currency flow: gems earned and spent, ad revenue, purchases and their
 * failures. ReportPurchase takes a finished purchase and looks its product up; a listed one goes
 * through ReportListedPurchase to the analytics, business and social services and, if it has an
 * event ID, on to AnalyticsEcommercePurchase. That method and AdRevenueEvent add dollars to the
 * lifetime total in PlayerHistory, which TrySendArpuD1Event compares with its threshold. Markers
 * in preferences keep the one-time events from being repeated.
 */
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"
#include "platform/storage/preferences.h"
#include "platform/storage/settings.h"
#include "services/analytics/common_parameters.h"
#include "services/analytics/player_history.h"
#include "services/attribution/apps_flyer_object_script.h"
#include "services/attribution/product_tables.h"
#include "services/game_facts.h"

namespace glimmer::services {
namespace {

namespace p = parameter;
using Manager = EventAnalyticsManager;

constexpr size_t ReceiptCharactersSent = 100;
// TrySendArpuD1Event needs at least this much lifetime revenue, reached in fewer than ArpuDays
// since the first session.
constexpr float ArpuDollars = 1;
constexpr double ArpuDays = 2;

// Goes with the money amounts in the events below, so that they are read as US dollars.
const AnalyticsParameter Dollars{Analytics::ParameterCurrency, "USD"};

// Takes the left list by value, so it can be extended while the caller's lists stay untouched.
// Order is kept, and a name present in both lists appears twice.
AnalyticsParameters operator+(AnalyticsParameters first, const AnalyticsParameters& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Several names for one boost are reported as one currency: MenuPlayBooster_AimBoost and AimBoost
// both become +3moves. Other names, such as Coin, pass unchanged. The match is exact, including
// case.
std::string ReportedCurrency(const std::string& name) {
    if (name == "MenuPlayBooster_AimBoost" || name == "AimBoost") return "+3moves";
    if (name == "UnlimitedAimBoost" || name == "Unlimited_MenuplayBooster_AimBoost") return "Unlimited+3moves";
    return name;
}

// Gives 0 for a product missing from the price table, so such a sale adds nothing to the revenue
// figures.
float ListPrice(const std::string& productID) {
    return InappProducts::ProductList().GetProductPriceUSD(productID);
}

// Checks readiness itself because it calls Analytics::LogEvent directly. Both events carry the
// same content, and the source inapp separates them from the ad revenue that AdRevenueEvent sends
// under the same names.
void SendPurchaseRevenue(double dollars) {
    if (!Manager::CheckPlatformAndCheckInitialize()) return;
    for (const char* event : {"custom_revenue", "custom_revenue_D7"}) {
        Analytics::LogEvent(
            event,
            {Dollars, {"value", dollars}, p::LastLevel(), p::LastRevision(), p::LevelName(), {"source", "inapp"}});
    }
}

void ReportListedPurchase(const facts::ListedProduct& product, const Manager::Purchase& purchase) {
    Manager::PurchaseSucceedControlEvent({{"Star", product.star},
                                          {"Unlimited Life", product.unlimitedLife},
                                          {"Fireball", product.fireBall},
                                          {"Colorball", product.colorBall},
                                          {"ProductID", product.productId}});
    // The stored buyer level doesn't fall here: with 2 stored, a product of condition 1 changes
    // nothing and one of condition 3 raises it to 3.
    if (product.buyerCondition >= PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::buyer)) {
        PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::buyer, product.buyerCondition);
    }
    // The sale is logged in whole cents, so a list price of 5 dollars becomes 500.
    const int cents = static_cast<int>(ListPrice(product.productId) * 100);
    BusinessAnalytics::LogSale("USD", cents, "inApp", product.productId, Scenes::ActiveName());

    if (Manager::ActivateFacebookEvents) {
        if (!SocialEvents::IsInitialized()) {
            Analytics::LogEvent(Analytics::EventScreenView, {{Analytics::ParameterScreenName, "Achievements"},
                                                             {Analytics::ParameterScreenClass, "ScreenClass"}});
        }
        SocialEvents::LogPurchase(purchase.localizedPrice, purchase.currencyCode);
    }
    // A product without an event ID skips the purchase event, and with it the addition to lifetime
    // revenue made there.
    if (!IsBlank(product.firebaseEventId)) {
        Manager::AnalyticsEcommercePurchase(product.firebaseEventId, product.revenueAmount, product.productId);
    }
}

}  // namespace

void Manager::EarnVirtualCurrencyEvent(Text itemName, Text currencyName, int value,
                                       const TextParameters& additionalParameters, bool /*isLastOpenedLevel*/) {
    if (!CheckPlatformAndCheckInitialize()) return;
    // The currency is renamed first, so earning AimBoost is reported as +3moves.
    AnalyticsParameters texts{{Analytics::ParameterItemName, itemName},
                              {Analytics::ParameterVirtualCurrencyName, ReportedCurrency(currencyName)}};
    for (const auto& [name, text] : additionalParameters) texts.push_back({name, text});
    SendEvent(Analytics::EventEarnVirtualCurrency,
              texts + DefaultParametersIntStringCopy() + AnalyticsParameters{{Analytics::ParameterValue, value}});
}

void Manager::AnalyticsSpendGems(Text ItemName, int Value, const std::optional<std::string>& source) {
    AnalyticsParameters texts{{Analytics::ParameterItemName, ItemName},
                              {Analytics::ParameterVirtualCurrencyName, "Coin"}};
    // Without a source the parameter is left out altogether; an empty source is still sent, as an
    // empty text.
    if (source) texts.push_back({"Source", *source});
    SendEvent(Analytics::EventSpendVirtualCurrency,
              texts + DefaultParametersIntStringCopy() + AnalyticsParameters{{Analytics::ParameterValue, Value}});
}

void Manager::AnalyticsGemsShopOpen() {
    SendEvent("GemsShop_Open", {p::Default()});
}

void Manager::AnalyticsGemsShopBuyClick() {
    SendEvent("GemsShop_BuyClick", {p::Default()});
}

void Manager::AnalyticsMonetization(Text adType, Text eventType, double timeLag) {
    AnalyticsParameters first{{"ParameterAdType", adType}, {"ParameterEventType", eventType}};
    // A lag of 0 or less is left out of the event: 2.5 sends Timelag, 0 does not.
    if (timeLag > 0) first.push_back({"Timelag", timeLag});
    SendEvent("EventMonetization", first + AnalyticsParameters{p::LevelName(),
                                                               {"LevelPlayAttempt", facts::Links.playAttempt()},
                                                               p::Revision(),
                                                               p::LastLevel(),
                                                               p::Level()});
}

void Manager::SendRewardedEvents(Text eventName) {
    SendEvent(eventName, {});
}

void Manager::AdRevenueEvent(Text networkName, Text adFormat, double ecpm, Text adUnit) {
    // Despite its name, ecpm is used as the dollars earned by this one impression: 0.02 raises the
    // total by 0.02, with no division by a thousand. The total grows before the readiness check,
    // so the revenue counts even when no event can be sent.
    PlayerHistory::AddRevenue(ecpm);
    SetEventLog(fmt::format("Ad revenue from {} ({}): {} USD", networkName, adFormat, ecpm));
    if (!CheckPlatformAndCheckInitialize()) return;

    const AnalyticsParameters impression{{"ad_platform", Settings::GetString("analytics.adPlatform")},
                                         {"ad_source", networkName},
                                         {"ad_format", adFormat},
                                         {"ad_unit_name", adUnit},
                                         Dollars,
                                         {Analytics::ParameterValue, ecpm}};
    SendEvent("ad_impression", impression);
    // Repeats the impression with the player's progress added, giving the last opened level as the
    // level.
    SendEvent("custom_ad_impression",
              impression + AnalyticsParameters{p::LevelName(), p::LastRevision(), p::Revision(), p::LastLevel(),
                                               p::Level(StaticPlayerPref::LastOpenedLevel())});

    const AnalyticsParameters revenue{Dollars,           {"value", ecpm}, p::LastLevel(),
                                      p::LastRevision(), p::Revision(),   p::LevelName()};
    // The two events carry the same amount but a different source: the first says ad, the second
    // names the ad format.
    SendQuietly("custom_revenue", revenue + AnalyticsParameters{{"source", "ad"}});
    SendQuietly("custom_revenue_D7", revenue + AnalyticsParameters{{"source", adFormat}});
}

void Manager::FacebookAdsEvent(Text label) {
    // Away from the reward map there is no reward index, so 0 is sent, with the last opened level
    // as the progress.
    const auto place = facts::RewardMap().value_or(facts::RewardMapPlace{0, StaticPlayerPref::LastOpenedLevel()});
    SocialEvents::LogAppEvent(
        "ADS", 1, {{"Label", label}, {"Value", 1}, {"Game_Index", place.rewardIndex}, {"Level_Index", place.progress}});
}

void Manager::AnalyticsEcommercePurchase(Text ItemId, double Price, Text productID) {
    // Two amounts are in play. Price, from the caller, goes into the purchase event, while the
    // list price of productID feeds the lifetime total and the custom revenue events.
    const float dollars = ListPrice(productID);
    PlayerHistory::AddRevenue(dollars);
    SendEvent(Analytics::EventPurchase, {p::LevelName(),
                                         p::Level(),
                                         p::Revision(),
                                         {Analytics::ParameterItemId, ItemId},
                                         Dollars,
                                         {Analytics::ParameterPrice, Price},
                                         p::LastLevel(),
                                         p::LastRevision()});
    SendPurchaseRevenue(dollars);
}

void Manager::SendRewardSystemECommerce(Text itemID, double price, Text currency, Text productID) {
    SendQuietly(Analytics::EventPurchase, {p::LevelName(),
                                           p::LastLevel(),
                                           p::Level(),
                                           p::Revision(),
                                           {Analytics::ParameterItemId, itemID},
                                           Dollars,
                                           {Analytics::ParameterPrice, price},
                                           p::LastRevision()});
    // The custom revenue events use the list price, not the price argument.
    SendPurchaseRevenue(ListPrice(productID));
    SetEventLog(fmt::format("Reward system purchase: {}, {} {}", itemID, price, currency));
}

void Manager::PurchaseFailureEvent(Text failureType, Text receipt) {
    Analytics::LogEvent("PurchaseFailure", {{"FailureType", failureType},
                                            {"Receipt", Utf8Prefix(receipt, ReceiptCharactersSent)},
                                            {"PlayfabID", Preferences::GetString("playfabid")}});
}

void Manager::PurchaseSucceedControlEvent(const AnalyticsParameters& parameters) {
    SendQuietly("PurchaseSucceedCheck", parameters);
}

void Manager::ReportPurchase(const Purchase& purchase) {
    constexpr std::string_view BuyerMarker = "UniqueBuyerEventSent";
    // UniqueBuyer goes out once for as long as the marker is kept, while InAppCount goes out on
    // each call. Both come before the product is looked up, so they don't depend on its being
    // known.
    if (Preferences::GetInt(BuyerMarker) == 0) {
        AppsFlyerObjectScript::SendEvent("UniqueBuyer");
        Preferences::SetInt(BuyerMarker, 1);
    }
    AppsFlyerObjectScript::SendEvent("InAppCount");

    // The order of the lookups decides the outcome: a listed product is reported in full and ends
    // here, a feature's product ends quietly, and what is left is reported as a failure.
    if (const auto product = facts::Links.listedProduct(purchase.productID))
        return ReportListedPurchase(*product, purchase);
    // A success all the same, whose revenue the feature that sold it reports.
    if (facts::Links.soldByAFeature(purchase.productID)) return;
    if (IsBlank(purchase.productID)) {
        Log::Info("Invalid product ID: {}", purchase.productID);
        PurchaseFailureEvent("Invalid product ID: " + purchase.productID, purchase.receipt);
    }
    Log::Info("InApp not found. ID: {}", purchase.productID);
    PurchaseFailureEvent("Invalid not found: " + purchase.productID, purchase.receipt);
}

bool Manager::TrySendArpuD1Event() {
    constexpr std::string_view Marker = "ARPU_D1_1USDEventSent";
    // Once the marker is set, the event is not sent again. A total of 0.5 dollars stops here, and
    // exactly 1 goes on.
    if (Preferences::GetInt(Marker) == 1 || PlayerHistory::TotalRevenue() < ArpuDollars) return false;
    const std::optional<DateTime> first = PlayerHistory::FirstSessionDate();
    // The span is compared in fractional days: 47 hours after the first session still qualify,
    // while 48 hours make exactly 2 days and don't. Without a readable first date nothing is sent
    // and no marker is written, so a later call can try again.
    if (!first || (DefaultDateTimeNowProvider::Instance().UtcNow() - *first).TotalDays() >= ArpuDays) return false;

    AppsFlyerObjectScript::SendEvent("ARPU_D1_1USD");
    SendQuietly("ARPU_D1_1USD", {{"TotalRevenue", double{PlayerHistory::TotalRevenue()}}});
    Preferences::SetInt(Marker, 1);
    return true;
}

}  // namespace glimmer::services
