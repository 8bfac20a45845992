#include "economy/wallet/purchase_ledger.h"

#include <algorithm>
#include <set>

#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"

namespace glimmer::economy {
namespace {

constexpr GiftType CloudCounts[] = {GiftType::Coin,
                                    GiftType::GamePlayBooster_ColorBall,
                                    GiftType::GamePlayBooster_Fireball,
                                    GiftType::GamePlayBooster_ExtraFiveBalls,
                                    GiftType::MenuPlayBooster_AimBoost,
                                    GiftType::MenuPlayBooster_ExtraSwitchBall};
constexpr size_t LongestTransactionId = 200;

int& CountOf(GiftCounts& counts, GiftType type) {
    switch (type) {
        case GiftType::Coin: return counts.coin;
        case GiftType::GamePlayBooster_ColorBall: return counts.gamePlayBoosterColorBall;
        case GiftType::GamePlayBooster_Fireball: return counts.gamePlayBoosterFireball;
        case GiftType::GamePlayBooster_ExtraFiveBalls: return counts.gamePlayBoosterExtraFiveBalls;
        case GiftType::MenuPlayBooster_AimBoost: return counts.menuPlayBoosterAimBoost;
        default: return counts.menuPlayBoosterExtraSwitchBall;
    }
}

bool IsCloudCount(GiftType type) {
    return std::ranges::find(CloudCounts, type) != std::end(CloudCounts);
}

void Store(const std::vector<PaidPurchase>& purchases) {
    Preferences::SetString(PurchaseLedger::Key, ToJson(purchases));
}

}  // namespace

SerializedDictionary<GiftType, int> PaidPurchase::GoodsOf(const GiftCollection& reward) {
    SerializedDictionary<GiftType, int> goods;
    GiftCounts counts = reward;
    for (const GiftType type : CloudCounts) {
        if (const int amount = CountOf(counts, type); amount > 0) goods.insert_or_assign(type, amount);
    }
    return goods;
}

GiftCollection PaidPurchase::Reward() const {
    GiftCollection reward;
    for (const auto& [type, amount] : goods) {
        if (IsCloudCount(type)) CountOf(reward, type) = std::max(amount, 0);
    }
    return reward;
}

std::vector<PaidPurchase> PurchaseLedger::All() {
    const std::string text = Preferences::GetString(Key);
    if (text.empty()) return {};
    try {
        return FromJson<std::vector<PaidPurchase>>(text);
    } catch (const JsonError& error) {
        // The goods are in the counts whatever the list says; without it, only a merge with another device's file
        // can miss a purchase.
        Log::Error("Purchases | The list of paid purchases can't be read: {}", error.what());
        return {};
    }
}

bool PurchaseLedger::Has(std::string_view transactionId) {
    return std::ranges::any_of(All(), [&](const PaidPurchase& kept) { return kept.transactionId == transactionId; });
}

void PurchaseLedger::Record(const PaidPurchase& purchase) {
    std::vector<PaidPurchase> purchases = All();
    const bool isListed = std::ranges::any_of(
        purchases, [&](const PaidPurchase& kept) { return kept.transactionId == purchase.transactionId; });
    if (purchase.transactionId.empty()) {
        Log::Error("Purchases | A purchase without a transaction can't be listed for the cloud");
    } else if (!isListed) {
        purchases.push_back(purchase);
        Store(purchases);
    }
    // What was paid for is on the disk itself with this frame, and in a backup that damage can't take with it.
    Preferences::Save();
    Preferences::BackUp();
    OnRecorded.Raise();
}

void PurchaseLedger::Remember(const std::vector<PaidPurchase>& purchases) {
    if (purchases.empty()) return;
    std::vector<PaidPurchase> kept = All();
    for (const PaidPurchase& purchase : Missing(purchases)) kept.push_back(purchase);
    Store(kept);
}

std::vector<PaidPurchase> PurchaseLedger::Missing(const std::vector<PaidPurchase>& others) {
    std::set<std::string, std::less<>> known;
    for (const PaidPurchase& kept : All()) known.insert(kept.transactionId);
    std::vector<PaidPurchase> missing;
    for (const PaidPurchase& other : others) {
        if (missing.size() + known.size() >= MostPurchases) break;
        const std::string& id = other.transactionId;
        if (id.empty() || id.size() > LongestTransactionId || !known.insert(id).second) continue;
        PaidPurchase sound{.transactionId = id};
        sound.goods = PaidPurchase::GoodsOf(other.Reward());
        missing.push_back(std::move(sound));
    }
    return missing;
}

}  // namespace glimmer::economy
