#pragma once

#include <string>
#include <vector>

#include "economy/gifts/gift_class.h"

namespace glimmer::economy {

/// A package of a timed feature, claimed with a tap or sold through the store.
struct RewardingSystemsData {
    std::vector<GiftClass> Rewards;
    bool IsFree = false;
    /// The store product of a paid package.
    std::string PackageId;
    /// In dollars; shown when the store gives no price.
    float PackagePrice = 0;
    GLIMMER_JSON_FIELDS(Rewards, IsFree, PackageId, PackagePrice)
};

struct PiggyBank : RewardingSystemsData {};
struct EndlessTreasureData : RewardingSystemsData {};

/// One stage of the battle pass.
struct BattlePassData {
    int RequiredKey = 0;
    std::vector<GiftClass> freeBattlePass;
    std::vector<GiftClass> paidBattlePass;
    GLIMMER_JSON_FIELDS(RequiredKey, freeBattlePass, paidBattlePass)
};

}  // namespace glimmer::economy
