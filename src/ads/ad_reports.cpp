/*
 * Turns what happens to ads into analytics and attribution events, and keeps the counters behind
 * the milestone events. The counters live in Preferences, so milestones are judged on totals
 * carried over from earlier runs. The engagement event needs two of them: play time from
 * CountEngagement and earned rewards from RewardEarned. Either may be the last to reach its goal,
 * so both run the same CheckEngagement.
 */
#include "ads/ad_reports.h"

#include <array>
#include <span>

#include "ads/pref_helper.h"
#include "platform/runtime/log.h"
#include "platform/storage/settings.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/attribution/apps_flyer_object_script.h"

namespace glimmer::store::AdReports {
namespace {

using Attributions = services::AppsFlyerObjectScript;
using Events = services::EventAnalyticsManager;

constexpr std::array RewardedMilestones{3, 4, 5, 7, 9};
constexpr std::array AdCountMilestones{20, 25, 30, 35, 40, 45, 50};
constexpr float TargetEngagementTime = 6780;
// The wait per counted second is a little short: 6780 counts of 0.99 take about 6712 seconds of
// waiting.
constexpr double EngagementTick = 0.99;
constexpr int EngagedVideos = 5;
constexpr int UniqueSent = 5;

constexpr const char* EngagementKey = "EngagementTime";
// Serves as the event's name and as the preference that marks it sent, so renaming it would send
// the event again to players who already had it.
constexpr const char* EngagedKey = "5Rewarded113SessionLength";
constexpr const char* CompleteCountKey = "RewardedCompleteCount";
constexpr const char* PlacementsKey = "CompletedRewardedVideoList";

int Increase(std::string_view key) {
    const int count = Preferences::GetInt(key) + 1;
    Preferences::SetInt(key, count);
    return count;
}

// Matches exact counts: 5 sends "5_RewardedAds_Seen", 6 sends nothing. Callers pass a count just
// raised by one, so no milestone is jumped over. Both lists feed the same event form but have no
// number in common.
void ReportMilestone(int count, std::span<const int> milestones) {
    if (std::ranges::count(milestones, count) > 0) Attributions::SendEvent(fmt::format("{}_RewardedAds_Seen", count));
}

void ReportAdSeen(const std::string& label) {
    Events::FacebookAdsEvent(label);
    Events::SetEngineCustomEvent("ads", "ads", 1, "ads_even", 1);
}

void ReportInterstitial(const std::string& eventName, float playSeconds) {
    Events::AnalyticsMonetization("interstitial", eventName, static_cast<int>(playSeconds));
    Attributions::SendEvent("AdsShow");
}

void CheckEngagement() {
    if (Preferences::GetFloat(EngagementKey) < TargetEngagementTime ||
        Preferences::GetInt(CompleteCountKey) < EngagedVideos || Preferences::GetInt(EngagedKey) != 0) {
        return;
    }
    Attributions::SendEvent(EngagedKey);
    if (Events::ActivateFacebookEvents) SocialEvents::LogAppEvent("fb_mobile_initiated_checkout", 0, {});
    // Set even when the Facebook event is switched off, so turning that on later doesn't bring the
    // event back.
    Preferences::SetInt(EngagedKey, 1);
}

}  // namespace

void InterstitialShown(const std::string& eventName, float playSeconds) {
    ReportInterstitial(eventName, playSeconds);
    if (eventName == "win" || eventName == "winExit") {
        Attributions::SendEvent("AdsShow_Win");
    } else if (eventName == "failed" || eventName == "failedExit") {
        Attributions::SendEvent("AdsShow_Failed");
    } else {
        Log::Error("Event name shouldn't return null!");
    }
    ReportAdSeen("AdsShow");
}

void AppOpenShown(float playSeconds) {
    ReportInterstitial("passive", playSeconds);
    ReportAdSeen("AdsShow");
}

void RewardedRequested(const std::string& tag) {
    if (tag == "BoosterLevelStart") return;
    Events::SendRewardedEvents("RewardedUsers");
    Attributions::SendEvent("RewardedUsers");
}

void RewardedShown() {
    Events::FacebookAdsEvent("RewardedShow");
    Attributions::SendEvent("RewardedShow");
    // Once per player: any value but 0 stops the event.
    if (Preferences::GetInt("RewardVideoUnique") != 0) return;
    Attributions::SendEvent("RewardVideo_Unique");
    Preferences::SetInt("RewardVideoUnique", UniqueSent);
}

void RewardEarned() {
    // The count stops at 6: at 5 it is still raised, at 6 this returns. From then on only
    // CountEngagement can complete the check.
    if (Preferences::GetInt(CompleteCountKey) > EngagedVideos || Preferences::GetInt(EngagedKey) != 0) return;
    Increase(CompleteCountKey);
    CheckEngagement();
}

void RewardGiven() {
    const int seen = Increase("rewardedSeen");
    Log::Info("Rewarded Seen{}", seen);
    ReportMilestone(seen, RewardedMilestones);
    ReportAdSeen("RewardedComplete");
}

void RevenuePaid(Kind kind, const AdInfo& ad, const std::string& country) {
    const bool rewarded = kind == Kind::Rewarded;
    const std::string format = rewarded ? "rewarded" : kind == Kind::AppOpen ? "appOpen" : "interstitial";
    // Test builds or sessions with this preference at 1 or more skip only the attribution revenue;
    // the analytics event and the counters below still run.
    if (Preferences::GetInt("testButtons") < 1) {
        Attribution::LogAdRevenue(ad.networkName, Settings::GetString("analytics.adPlatform"), "USD", ad.revenue,
                                  {{"country", country},
                                   {"ad_unit", ad.adUnitId},
                                   {"ad_type", rewarded ? "Rewarded" : format},
                                   {"placement", ad.placement}});
    }
    Events::AdRevenueEvent(ad.networkName, format, ad.revenue, ad.adUnitId);
    ReportMilestone(Increase("adCount"), AdCountMilestones);
    if (!rewarded) return;

    Increase("CompletedRewardedVideo");
    // Each placement is listed once, while the counter above rises with every rewarded ad paid
    // for.
    if (std::ranges::count(PrefHelper::GetAllValues(PlacementsKey), ad.placement) == 0) {
        PrefHelper::SaveValueToPlayerPrefs(ad.placement, PlacementsKey);
    }
}

Routine CountEngagement() {
    // Goes on from the stored total and stores each second before waiting it out. Once the target
    // is reached the loop is skipped, and the check runs at once on later starts.
    for (float seconds = Preferences::GetFloat(EngagementKey); seconds < TargetEngagementTime;) {
        Preferences::SetFloat(EngagementKey, ++seconds);
        co_await WaitFor::Seconds(EngagementTick);
    }
    CheckEngagement();
}

}  // namespace glimmer::store::AdReports
