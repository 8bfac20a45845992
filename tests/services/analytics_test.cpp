/*
 * Drives the game through purchases, ad revenue and custom events, then counts what reached the
 * analytics, attribution and log records. Events sent through the manager's static calls are
 * looked up by service and name, so a test can tell an event that was dropped from one that was
 * sent twice. The start command comes first wherever the client has to be ready, and the first
 * test sends its events ahead of it on purpose. The last test needs no running game, as it reads
 * the product tables directly.
 */
#include "economy/lives/life_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/storage/preferences.h"
#include "services/acquisition/ua_custom_events.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/attribution/product_tables.h"
#include "services/test_log/logging_manager.h"
#include "tests/support/game_test.h"

namespace glimmer::services {
namespace {

using Reports = GameTest;
using Manager = EventAnalyticsManager;

TEST_F(Reports, BeforeTheClientIsReadyOnlyRetentionAndRevenueAreKept) {
    Drive();
    Manager::Instance()->SendRetentionEvent("Retained");
    Manager::Tutorial_Play_Button();
    // The ad_impression event is lost this early, but its 0.25 is still added to TotalRevenue. A
    // float holds 0.25 exactly, so the sum can be compared without a tolerance.
    Manager::AdRevenueEvent("House", "rewarded", 0.25, "unit");
    Do("start; until button Play");

    EXPECT_EQ(CountEvents("analytics", "Retained"), 1);
    EXPECT_EQ(CountEvents("analytics", "Tutorial_Play_Button") + CountEvents("analytics", "ad_impression"), 0);
    EXPECT_EQ(Preferences::GetFloat("TotalRevenue"), 0.25f);
    // An event without parameters is refused with an exception.
    EXPECT_THROW(Manager::SendFirebaseEvent("Empty", {}), std::invalid_argument);
}

TEST_F(Reports, PurchasesCountOnceEachAndTheirReceiptsStayOutOfTheLog) {
    Do("start; until button Play");
    Manager::ReportPurchase({"whistle_108_small", "EUR", 0.99, "secret receipt"});
    Do("pause; resume");
    // One purchase at 0.99 is not enough for this event; after the two further purchases below it
    // is there exactly once.
    EXPECT_EQ(CountEvents("attribution", "ARPU_D1_1USD"), 0);

    Manager::ReportPurchase({"whistle_108_small", "EUR", 0.99, "secret receipt"});
    // A product missing from the tables still counts towards InAppCount, which makes 3, and also
    // gives the one PurchaseFailure.
    Manager::ReportPurchase({"unlisted", "EUR", 1, "secret receipt"});
    Do("pause; resume");

    EXPECT_EQ(CountEvents("attribution", "UniqueBuyer"), 1);
    EXPECT_EQ(CountEvents("attribution", "InAppCount"), 3);
    EXPECT_EQ(CountEvents("attribution", "ARPU_D1_1USD"), 1);
    EXPECT_EQ(CountEvents("analytics", "PurchaseFailure"), 1);
    const Json purchase = LastEvent("analytics", "purchase");
    EXPECT_EQ(purchase["level"], Json(StaticPlayerPref::OpenLevel())) << "each parameter once";
    EXPECT_EQ(purchase["ParameterLevelName"], Json(0));
    // The business event carries the amount in hundredths: 0.99 becomes 99.
    EXPECT_EQ(LastEvent("business_analytics", "business")["amount"].AsInt(), 99);
    EXPECT_EQ(Logged("secret"), 0);
}

TEST_F(Reports, APurchaseOfAPackOrAFeaturesProductIsASuccessAndOnlyThePackIsReportedHere) {
    Do("start; until button Play");
    // A null item marks a product sold by a feature, for which no custom_revenue is expected here.
    const struct {
        const char* product;
        const char* item;
    } sales[] = {{"whistle_309_large", "309_large"},  {"whistle_310_large", "310_large"},
                 {"whistle_801_battlepass", nullptr}, {"whistle_402_piggy", nullptr},
                 {"whistle_7011_endless", nullptr},   {"whistle_713_endless", nullptr}};
    for (const auto& [product, item] : sales) {
        // Starts the counts afresh for each product; otherwise the second pack would find two
        // custom_revenue events in place of one.
        Do("events");
        Manager::ReportPurchase({product, "USD", 5.99, "receipt"});
        EXPECT_EQ(CountEvents("analytics", "PurchaseFailure"), 0) << product;
        EXPECT_EQ(Logged(fmt::format("InApp not found. ID: {}", product)), 0) << product;
        // The features send their own, as they grant what they sold.
        EXPECT_EQ(CountEvents("analytics", "custom_revenue"), item ? 1 : 0) << product;
        const Json purchase = LastEvent("analytics", "purchase");
        // A feature's product may leave no purchase event at all, so the level is compared just
        // when there is one.
        if (!purchase.IsNull()) EXPECT_EQ(purchase["level"], Json(StaticPlayerPref::OpenLevel())) << product;
        if (!item) continue;
        EXPECT_EQ(LastEvent("analytics", "purchase")["item_id"].AsString(), item);
        EXPECT_NEAR(LastEvent("analytics", "custom_revenue")["value"].AsDouble(), 5.99, 1e-5) << "its list price";
    }
}

TEST_F(Reports, ACustomEventNamesItsFirstMetConditionAndIsSentOnce) {
    // Both can be met in two ways and must be sent under the name of one of them. Late asks for
    // level 30 with the same cohort day of 3.
    options.game.standIns.remoteConfig = Json::Object({{"UACustomEvents", R"({"UACustomEvents": [
        {"EventName": "Both", "_uaConditions": {"RetentionCondition": {"Retention": 1},
                                                "LevelCondition": {"LevelAchievement": 20, "CohortDay": 3}}},
        {"EventName": "Late", "_uaConditions": {"LevelCondition": {"LevelAchievement": 30, "CohortDay": 3}}}]})"}});
    Do("start; until button Play");
    UACustomEventsController::CheckEventsCanBeSent();
    EXPECT_EQ(CountEvents("analytics", "Both"), 0);

    // Taken as seconds, each clock step is about 2.3 days. Level 20 is therefore checked within
    // the three days and sends Both, while level 30 is checked after about 4.6 days, too late for
    // Late. The second check must not send Both again.
    for (const int level : {20, 30}) {
        StaticPlayerPref::SetLastOpenedLevel(level);
        Do("clock 200000");
        UACustomEventsController::CheckEventsCanBeSent();
    }
    EXPECT_EQ(CountEvents("analytics", "Both"), 1);
    EXPECT_EQ(LastEvent("analytics", "Both")["ConditionName"].AsString(), "From LevelAchievement");
    EXPECT_EQ(CountEvents("analytics", "Late"), 0);
}

TEST_F(Reports, TheTestLogShowsUnlimitedTimeAndBoughtBoosters) {
    Do("start; until button Play");
    economy::LifeManager::Instance->AddMinutes(66);
    LoggingManager::WriteBoostersCount(0.5, "Now");
    LoggingManager::CreateBoughtBoostersLog();
    // The counts of one booster add up, so 3 and 6 are logged as 9. The log made before this loop
    // has nothing to list and says NONE.
    for (const int count : {3, 6}) LoggingManager::Instance->CountBoughtBooster("FireBall", count);
    LoggingManager::CreateBoughtBoostersLog();
    Do("run 1");

    // The 66 minutes have just begun to run down, so 01:06:00 already reads 01:05:59.
    EXPECT_EQ(Logged("\nUnlimited Life: 01:05:59\nCurrent Scene: menu\n"), 1);
    EXPECT_EQ(Logged("-\nNONE"), 1);
    EXPECT_EQ(Logged("-\nFireBall: 9\n"), 1);
}

TEST(ProductTables, NameEachFeaturesProductsByTheirRow) {
    using enum RewardingSystemType;
    EXPECT_EQ(RewardAdjustEvents::GetRewardEventProperties("whistle_402_piggy", Piggy).FirebaseEventName,
              "InappPiggy_2");
    EXPECT_EQ(RewardAdjustEvents::GetRewardEventProperties("whistle_707_endless", Endless).AdjustEventName,
              "Endless_07");
    // A piggy product looked up as an Endless one gives an empty name, not an error, and an
    // unknown product has the price 0.
    EXPECT_EQ(RewardAdjustEvents::GetRewardEventProperties("whistle_409_piggy", Endless).AdjustEventName, "");
    EXPECT_EQ(InappProducts::ProductList().GetProductPriceUSD("nothing"), 0);
}

}  // namespace
}  // namespace glimmer::services
