#pragma once

#include <string>

#include "platform/runtime/routine.h"
#include "platform/services/ad_network.h"

/// What analytics and attribution hear of ads, and the counters behind their milestones.
namespace glimmer::store::AdReports {

enum class Kind { Interstitial, AppOpen, Rewarded };

void InterstitialShown(const std::string& eventName, float playSeconds);
void AppOpenShown(float playSeconds);
void RewardedRequested(const std::string& tag);
void RewardedShown();
/// Before and after the reward is handed out.
void RewardEarned();
void RewardGiven();
void RevenuePaid(Kind kind, const AdInfo& ad, const std::string& country);

/// Counts seconds of game time across runs, up to the point where a player who watches videos counts as engaged.
Routine CountEngagement();

}  // namespace glimmer::store::AdReports
