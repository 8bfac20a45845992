/*
 * Sells a refill or grants video lives by changing the wallet first and letting hearts fly
 * afterwards. Both routines freeze the counters before the change and await the flight inside the
 * same scope, so the end of that scope is what makes the counters catch up. Analytics follow only
 * after that. The flight itself is a hook, and without one the routine goes straight on.
 */
#include "economy/lives/life_shop.h"

#include "economy/config/game_economy_initializer.h"
#include "economy/gifts/claim_links.h"
#include "economy/lives/life_manager.h"
#include "economy/wallet/gift_manager.h"
#include "foundation/routines/behaviour_extensions.h"
#include "services/analytics/event_analytics_manager.h"
#include "services/attribution/apps_flyer_object_script.h"

namespace glimmer::economy {
namespace {

using services::EventAnalyticsManager;

/// Holds the counters still, for the hearts to move them.
class FrozenCounters {
public:
    FrozenCounters() { GiftManager::Instance->SetAutoUpdateEnabled(false); }
    FrozenCounters(const FrozenCounters&) = delete;
    ~FrozenCounters() {
        // The scope may end when the wallet is already gone, so the reference is looked at first.
        if (GiftManager::Instance) GiftManager::Instance->SetAutoUpdateEnabled(true);
    }
};

bool PayForRefill(int price) {
    GiftManager::Transaction purchase;
    purchase.Gifts().coin -= price;
    // Set, not added: with a maximum of 5, 2 lives become 5, not 7. A price above the balance
    // leaves the coins negative, so `Commit` fails and the lives stay too.
    purchase.Gifts().singleLife = LifeManager::maxLifeCount;
    return purchase.Commit();
}

}  // namespace

void LifeShop::OnCreate() {
    BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance);
}

Routine LifeShop::Refill(Vec2 origin) {
    const int price = GameEconomyInitializer::Current().LifeFillCost;
    {
        const FrozenCounters frozen;
        // Leaving here thaws the counters as well, and sends no purchase to analytics.
        if (!PayForRefill(price)) co_return;
        co_await FlyHearts(origin, LifeManager::maxLifeCount);
    }
    EventAnalyticsManager::AnalyticsSpendGems("Lives5", price);
}

Routine LifeShop::RewardedActions(Vec2 origin) {
    services::AppsFlyerObjectScript::SendEvent("RewardedShow_LiveShop");
    const int amount = GameEconomyInitializer::Current().rewardedVideoLiveShop.amount;
    {
        const FrozenCounters frozen;
        GiftManager::Instance->AddGiftData(GiftType::SingleLife, amount);
        co_await FlyHearts(origin, amount);
    }
    EventAnalyticsManager::AnalyticsMonetization("rewarded", "LiveShopHeart");
    EventAnalyticsManager::EarnVirtualCurrencyEvent("RewardedVideoLiveShop", "Life", 1);
}

Routine LifeShop::FlyHearts(Vec2 origin, int amount) {
    if (ClaimLinks::flyHearts) co_await ClaimLinks::flyHearts(this, origin, amount);
}

}  // namespace glimmer::economy
