#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/services/analytics.h"

namespace glimmer::services {

class LevelDesignAnalyticEventParameters;

class IEventAnalyticsManager {
public:
    virtual ~IEventAnalyticsManager() = default;
    virtual void SendRetentionEvent(const std::string& eventName) = 0;
};

/// The one way from the game to the analytics. Most events are dropped until the client is ready.
class EventAnalyticsManager : public Component, public IEventAnalyticsManager {
public:
    using Text = const std::string&;
    using TextParameters = std::vector<std::pair<std::string, std::string>>;

    struct Purchase {
        std::string productID, currencyCode;
        double localizedPrice = 0;
        std::string receipt;
    };

    static constexpr const char* ANALYTICS_DEFAULT_VALUE = "DefaultValue";
    static inline bool ActivateFacebookEvents = false;

    /// Makes one if there is none.
    static Ref<EventAnalyticsManager> Instance();
    static bool CheckPlatformAndCheckInitialize();
    static void SetEventLog(Text text);

    /// On the reward map: its level and its reward index. Elsewhere: the open level and 0.
    static int Level();
    static int LevelName();
    static AnalyticsParameters DefaultParametersIntStringCopy();

    /// Sends if the client is ready, and writes the console line either way.
    static void SendEvent(Text eventName, AnalyticsParameters parameters);
    /// These two alone keep an early event, and send it when the fetch succeeds.
    void SendRetentionEvent(Text eventName) override;
    static void SendFirebaseEvent(Text eventName, AnalyticsParameters parameters);

    // Levels and play: level_events.cpp
    static void AnalyticsLevelStart();
    static void AnalyticsBalances();
    static void LevelStartEvent();
    static void AnalyticsLevelDesign(const LevelDesignAnalyticEventParameters& levelDesignParameters);
    static void SpecificLevelComplete(int levelNumber);
    static void SpecificDayComplete(int dayNumber);
    static void AnalyticsBoosterUsage(int levelNumber, Text boosterName);
    static void SendLevelWinSegmentParameters(int remainigMove, int remainingPoint, double AVG_RemainingPoint,
                                              int level, int revisionNumber, int segmentID);
    static void SendSegmentationCheckPointsEvent(int segment, Text segmentationType, int RemoteConfig_version_Number,
                                                 int previousSegment, double AVG_RemainingPoint, double winRate,
                                                 int remainigQuantile, int winRateQuantile, int level,
                                                 int revisionNumber);
    /// The level, revision, segment and move revision are those of the segment's move modifier.
    static void SendSegmentedMovesEvent(int level, int revision, int segment, int moveRevision, int totalMove,
                                        int calculatedTotalMove);
    static void SendAvgRemainingMoveEvents(Text eventName);
    static void DailyStepEventStart(int Level, Text eventType, int EventStage, int EventStageAmount);
    static void DailyStepEventCompleted(int Level, Text eventType, int EventStage);
    static void SendPiggyFull(Text eventName, int lvlID, int piggyStep);
    static void First_Launch();
    static void App_Launch();
    static void Tutorial_Play_Button();
    static void CampaignShow(Text campaignName, int animal, bool fromButtonClick);
    static void FacebookLoginGift(Text GiftType, int GiftAmount);
    static void ScreenEvents(Text ScreenName, Text ScreenClass);
    static void SetEngineCustomEvent(Text eventName, Text element1, int value1, Text element2, int value2);
    static void SetEngineLevelFail(int levelIndex, Text levelName, Text element1, int value1);
    static void SetEngineLevelComplete(int levelIndex, Text levelName, Text element1, int value1);
    static void SetEngineLevelQuit(int levelIndex, Text levelName, Text element1, int value1);

    // Gifts: gift_events.cpp
    static void AnalyticsWelcomeBackGift(Text GiftType, int GiftAmount);
    static void AnalyticsUpdateGift(Text GiftType, int GiftAmount);

    // Coins, ads and purchases: money_events.cpp
    static void EarnVirtualCurrencyEvent(Text itemName, Text currencyName, int value,
                                         const TextParameters& additionalParameters = {},
                                         bool isLastOpenedLevel = false);
    static void AnalyticsSpendGems(Text ItemName, int Value, const std::optional<std::string>& source = {});
    static void AnalyticsGemsShopOpen();
    static void AnalyticsGemsShopBuyClick();
    static void AnalyticsMonetization(Text adType, Text eventType, double timeLag = 0);
    static void SendRewardedEvents(Text eventName);
    static void AdRevenueEvent(Text networkName, Text adFormat, double ecpm, Text adUnit);
    static void FacebookAdsEvent(Text label);
    static void AnalyticsEcommercePurchase(Text ItemId, double Price, Text productID);
    static void SendRewardSystemECommerce(Text itemID, double price, Text currency, Text productID);
    static void PurchaseFailureEvent(Text failureType, Text receipt);
    static void PurchaseSucceedControlEvent(const AnalyticsParameters& parameters);
    /// All that a successful purchase reports.
    static void ReportPurchase(const Purchase& purchase);
    static bool TrySendArpuD1Event();

    void OnCreate() override;
    void OnPause(bool) override { TrySendArpuD1Event(); }
    void OnQuit() override { TrySendArpuD1Event(); }

private:
    /// Sends if the client is ready, with no console line.
    static void SendQuietly(Text eventName, const AnalyticsParameters& parameters = {});

    static inline Ref<EventAnalyticsManager> instance;
};

}  // namespace glimmer::services
