/*
 * Turns the loaded record into the day's strip of steps. Once the config fetch has ended, well or
 * badly, the record is loaded and SetCurrentRewards builds one pool of gifts for each kind in the
 * reward order. It then takes the stored indexes if they are from today and fit the pools, or
 * draws and stores new ones. The stored indexes, draw date and current step outlive the scene,
 * while RewardSteps is rebuilt from them.
 */
#include "features/shop_rewards/shop_rewards_manager.h"

#include <algorithm>

#include "features/shop_rewards/shop_rewards_data_model.h"
#include "foundation/data/versioned_data.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "platform/runtime/random.h"
#include "services/config/fire_events.h"

namespace glimmer::features {
namespace {

using Model = ShopRewardsDataModel;
/// The gifts that one step can draw.
using Pool = std::vector<economy::GiftClass>;

const IDateTimeNowProvider& DeviceClock() {
    return DefaultDateTimeNowProvider::Instance();
}

// Guards the lookup of pools[step][index] in SetCurrentRewards, since the stored indexes may come
// from a record with other pools.
bool Fit(const std::vector<int>& indexes, const std::vector<Pool>& pools) {
    if (indexes.size() > pools.size()) return false;
    for (size_t step = 0; step < indexes.size(); ++step) {
        if (indexes[step] < 0 || indexes[step] >= std::ssize(pools[step])) return false;
    }
    return true;
}

std::vector<int> DrawAndStore(const std::vector<Pool>& pools) {
    std::vector<int> indexes;
    // No pool is empty here: SetCurrentRewards gives up before the draw if one is.
    for (const Pool& pool : pools) indexes.push_back(Random::Range(0, static_cast<int>(pool.size())));
    Model::SetShopRewardsRewardSetDate(DeviceClock().UtcNowTimestamp());
    Model::SetRewardIndexes(indexes);
    return indexes;
}

}  // namespace

void ShopRewardsManager::OnCreate() {
    if (!ClaimSlot(Instance)) Object().Destroy();
}

void ShopRewardsManager::OnStart() {
    services::FireEvents::WhenFetched(this, [this](bool isSuccessful) { Load(isSuccessful); });
}

void ShopRewardsManager::Load(bool fromRemote) {
    using Record = VersionedData<ShopRewardsData>;
    if (!fromRemote) Log::Info(" FETCH FAILED , Shop Rewards data reading default values");
    shopRewardsData = fromRemote ? Record::LoadFromRemoteConfigIfNewer(ShopRewardsFileName)
                                 : Record::LoadLocalData(ShopRewardsFileName);
    SetCurrentRewards();
}

const RewardGroup* ShopRewardsManager::GetRewardPoolByType(std::string_view type) const {
    const RewardsPool& pools = shopRewardsData.RewardPool;
    if (type == "Free") return &pools.FreeRewardsPool;
    if (type == "Currency") return &pools.CurrencyRewardsPool;
    if (type == "Rewarded") return &pools.VideoRewardsPool;
    return nullptr;
}

Pool ShopRewardsManager::GiftsOf(std::string_view type) const {
    const CurrencyRewardGroup& forCoins = shopRewardsData.RewardPool.CurrencyRewardsPool;
    const RewardGroup* group = GetRewardPoolByType(type);
    // Coin gifts sit inside their offers, so they are copied out in order, and an index drawn here
    // also picks the offer with its price. An unknown kind gives an empty pool.
    if (group != &forCoins) return group ? group->Rewards : Pool{};

    Pool gifts;
    for (const CurrencyPoolRewards& offer : forCoins.CurrencyPoolRewards) gifts.push_back(offer.ConsumableItem);
    return gifts;
}

bool ShopRewardsManager::IsCurrentRewardExpired() {
    const std::int64_t drawn = Model::GetParsedLogDate();
    if (drawn == 0) return true;
    // The draw is stored as an instant, but the day is the player's. At UTC+2 the day starts at
    // 22:00 UTC, so a draw at 21:59 UTC has expired and one at 22:00 has not.
    if (DateTime::FromUnixSeconds(drawn) >= DeviceClock().Today().ToUniversalTime()) return false;
    Model::SetShopRewardsCurrentStep(1);
    Model::SetRewardIndexes({});
    return true;
}

void ShopRewardsManager::SetCurrentRewards() {
    RewardSteps.clear();
    std::vector<Pool> pools;
    for (const std::string& kind : GetRewardOrder()) {
        pools.push_back(GiftsOf(kind));
        // Leaves RewardSteps empty and the stored progress untouched.
        if (pools.back().empty()) return Log::Error("ShopRewards | The step kind \"{}\" has no gifts.", kind);
    }

    // When a record changes during the day the strip is drawn again, but steps that were taken stay taken.
    const bool isExpired = IsCurrentRewardExpired();
    std::vector<int> indexes = Model::GetRewardIndexes();
    // Expiry needs its own test: the indexes it clears read back as three zeros, which could well
    // fit the pools.
    if (isExpired || !Fit(indexes, pools)) indexes = DrawAndStore(pools);

    for (int step = 0; const int index : indexes) {
        RewardSteps.push_back({step + 1, index, pools[step][index]});
        ++step;
    }
}

void ShopRewardsManager::Reset() {
    Model::SetRewardIndexes({});
    // With no draw date the strip counts as expired, which forces a new draw below.
    // OnShopRewardsReset comes last, so that its listeners find the new steps.
    Model::SetShopRewardsRewardSetDate(0);
    Model::SetShopRewardsCurrentStep(1);
    Model::SetIsTutorialShown(false);
    SetCurrentRewards();
    OnShopRewardsReset.Raise();
}

std::int64_t ShopRewardsManager::RemainingTime() {
    const DateTime now = DeviceClock().Now();
    // The fraction is cut off: at 22:30:00.5 there are 5399.5 seconds left, and this returns 5399.
    return static_cast<std::int64_t>((now.Date().AddDays(1) - now).TotalSeconds());
}

}  // namespace glimmer::features
