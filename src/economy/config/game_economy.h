#pragma once

#include <string>
#include <vector>

#include "economy/config/products.h"
#include "economy/config/reward_packages.h"
#include "platform/text/ordered_map.h"

namespace glimmer::economy {

/// Every price, gift set, offer and product. The shipped values are assets/data/gameEconomy.json.
struct GameEconomy {
    std::vector<GiftClass> updateGifts;
    /// By slice.
    std::vector<GiftClass> luckyWheelGifts;
    std::vector<PiggyBank> piggyGifts;
    /// The reward map's sets.
    std::vector<GiftClassList> rewardGameGifts;
    /// By day.
    std::vector<GiftClassList> welcomeBackGifts;
    std::vector<GiftClassList> chestGifts;
    std::vector<BattlePassData> battlePassStagesData;
    std::vector<EndlessTreasureData> endlessTreasureData;

    /// Only the amounts of these four count: lives for the lives popup's video, and coins for the others.
    GiftClass facebookGift{GiftType::Coin, 1};
    GiftClass rewardedVideoPlayOn{GiftType::Coin, 1};
    GiftClass rewardedVideoLiveShop{GiftType::Coin, 1};
    GiftClass rewardedVideoInAppShop{GiftType::Coin, 1};

    /// Prices, in coins.
    int MenuPlayBoosterAimBoostCost = 0;
    int MenuPlayBoosterExtraSwitchBallCost = 0;
    int GamePlayBoosterColorBallx3Cost = 0;
    int GamePlayBoosterColorBallx6Cost = 0;
    int GamePlayBoosterColorBallx12Cost = 0;
    int GamePlayBoosterFireBallx3Cost = 0;
    int GamePlayBoosterFireBallx6Cost = 0;
    int GamePlayBoosterFireBallx12Cost = 0;
    int GamePlayBoosterExtraFiveBallsx1Cost = 0;
    int LifeFillCost = 0;
    /// A level's first, second, and every later continue.
    int PlayOnCost = 0;
    int PlayOnCost2 = 0;
    int PlayOnCost3 = 0;
    /// Continues for a video, per UTC day.
    int PlayOnRewardedCount = 0;

    /// The day the campaign cycle starts, "dd/MM/yyyy". A cycle is group A, a wait, group B and a wait, in hours.
    std::string campaignDate;
    int campaingGroupALifeTime = 0;
    int campaingGroupBLifeTime = 0;
    /// The campaign popup opens by itself once in this many sessions.
    int campaignSessionCount = 0;
    bool campaignWaitingActive = false;
    int campaignWaitingTime = 0;
    /// The share of `PlayOnCost` that a helping team mate earns.
    float TeamSharePlayOnMultiplier = 0;
    std::vector<SpecialDays> specialDays;
    std::vector<Campaign> campaigns;
    std::vector<InApp> inAppList;

    GLIMMER_JSON_FIELDS(updateGifts, luckyWheelGifts, piggyGifts, rewardGameGifts, welcomeBackGifts, chestGifts,
                        battlePassStagesData, endlessTreasureData, facebookGift, rewardedVideoPlayOn,
                        rewardedVideoLiveShop, rewardedVideoInAppShop, MenuPlayBoosterAimBoostCost,
                        MenuPlayBoosterExtraSwitchBallCost, GamePlayBoosterColorBallx3Cost,
                        GamePlayBoosterColorBallx6Cost, GamePlayBoosterColorBallx12Cost, GamePlayBoosterFireBallx3Cost,
                        GamePlayBoosterFireBallx6Cost, GamePlayBoosterFireBallx12Cost,
                        GamePlayBoosterExtraFiveBallsx1Cost, LifeFillCost, PlayOnCost, PlayOnCost2, PlayOnCost3,
                        PlayOnRewardedCount, campaignDate, campaingGroupALifeTime, campaingGroupBLifeTime,
                        campaignSessionCount, campaignWaitingActive, campaignWaitingTime, TeamSharePlayOnMultiplier,
                        specialDays, campaigns, inAppList)

    /// Built on first use. A repeated id or type throws `std::invalid_argument`.
    const OrderedMap<std::string, InApp>& InApps() const;
    const OrderedMap<CampaignTypes, Campaign>& Campaigns() const;

    /// Throws `std::runtime_error` for a list that is missing, shorter than its screen needs, or holds a duplicate.
    void CheckUsable() const;

private:
    mutable OrderedMap<std::string, InApp> inAppDictionary;
    mutable OrderedMap<CampaignTypes, Campaign> campaignDictionary;
};

}  // namespace glimmer::economy
