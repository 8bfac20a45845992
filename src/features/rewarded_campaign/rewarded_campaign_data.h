#pragma once

#include <vector>

#include "economy/gifts/gift_class.h"
#include "platform/text/json.h"

namespace glimmer::features {

/// A run of map levels in which a number of ads earns a bundle. The names are the served record's keys.
struct NewRewardedCampaign {
    /// The first last-opened level of the range.
    int StartingLevel = 0;
    /// The first level after the range.
    int EndingLevel = 0;
    std::vector<economy::GiftClass> Rewards;
    /// The popup opens by itself every this many levels from the start.
    int PopupRepeatCount = 0;
    /// The ads to watch.
    int rewardCount = 0;
    GLIMMER_JSON_FIELDS(StartingLevel, EndingLevel, Rewards, PopupRepeatCount, rewardCount)

    bool Holds(int level) const { return StartingLevel <= level && level < EndingLevel; }
    bool operator==(const NewRewardedCampaign&) const = default;
};

struct RewardedCampaignRemoteData {
    std::vector<NewRewardedCampaign> campaigns;
    GLIMMER_JSON_FIELDS(campaigns)

    /// The first campaign whose range holds the level; nothing when none does.
    const NewRewardedCampaign* GetCampaignData(int level) const;
};

}  // namespace glimmer::features
