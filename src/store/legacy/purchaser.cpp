/*
 * Runs a purchase from the request to the credited goods, as a listener of the store client. A buy
 * call notes the product id and whether it is a reward package, then hands over to the store,
 * which answers through the listener callbacks. The callbacks compare the delivered id with the
 * noted one, then either raise an event for reward packages or credit the economy's record
 * directly. The connection flags, the noted ids and the links are static, so they outlive a single
 * instance. Nothing can be bought until the store has reported that it is initialized.
 */
#include "store/legacy/purchaser.h"

#include "economy/config/game_economy_initializer.h"
#include "economy/lives/life_manager.h"
#include "economy/wallet/gem_manager.h"
#include "economy/wallet/gift_manager.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/routines/behaviour_extensions.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "platform/services/analytics.h"
#include "services/analytics/event_analytics_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::store {
namespace {

using economy::GiftType;
using services::EventAnalyticsManager;

constexpr int MinutesInHour = 60;

/// The live families, without the live catalogue's prefix.
constexpr std::string_view Consumables[] = {
    "108_small",    "109_medium",   "110_large",    "111_xl",      "112_xxl",        "113_extra",     "305_small",
    "306_small",    "307_medium",   "308_medium",   "309_large",   "310_large",      "311_xl",        "312_xl",
    "313_xxl",      "314_xxl",      "315_extra",    "316_extra",   "7011_endless",   "7021_endless",  "7031_endless",
    "7041_endless", "7051_endless", "7061_endless", "707_endless", "708_endless",    "709_endless",   "710_endless",
    "711_endless",  "712_endless",  "713_endless",  "402_piggy",   "403_piggy",      "404_piggy",     "405_piggy",
    "406_piggy",    "407_piggy",    "408_piggy",    "409_piggy",   "801_battlepass", "206_small_ios", "206_small",
    "207_medium",   "208_large",    "209_xl",       "210_xxl",     "211_extra",      "502_removeads",
};

int Buyer() {
    return PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::buyer);
}

}  // namespace

// Keys are the names that callers ask for, values the ids that are bought in their place on an
// iPhone. Two remove-ads names lead to the same product.
const std::map<std::string, std::string>& Purchaser::IosPackNameOverrides() {
    static const std::map<std::string, std::string> overrides{
        {"501_removeads", "501_removeadsAll"}, {"502_removeads", "501_removeadsAll"}, {"206_small", "206_small_ios"}};
    return overrides;
}

std::vector<ProductDefinition> Purchaser::Products() {
    std::vector<ProductDefinition> products;
    for (const std::string_view id : Consumables) products.push_back({std::string(id), ProductType::Consumable});
    // The second id is read when the list is built. It is "nonconsumable" until `BuyNonConsumable`
    // has replaced it, so the catalogue depends on when this is called.
    for (const std::string& id : {std::string("501_removeadsAll"), kProductIDNonConsumable}) {
        products.push_back({id, ProductType::NonConsumable});
    }
    return products;
}

void Purchaser::OnCreate() {
    BehaviourExtensions::MakeSingleton(this, THIS);
}

void Purchaser::OnStart() {
    // Only the instance that holds `THIS` connects, so a duplicate can't register a second
    // listener.
    if (THIS == this && !m_StoreController) InitializePurchasing();
}

void Purchaser::OnDestroy() {
    // A duplicate that is destroyed must not clear the flags, since they describe the connection
    // of the instance in `THIS`.
    if (THIS != this) return;
    m_StoreController = m_StoreExtensionProvider = false;
}

void Purchaser::InitializePurchasing() {
    Log::Info("IsInitialized: {}", IsInitialized() ? "True" : "False");
    // The flags turn true only in `OnInitialized`. After a failed attempt they are still false, so
    // calling this again makes a new attempt.
    if (IsInitialized()) return;
    // Our store client has no simulated store to set to a standard user.
    StoreClient::Initialize(this, *this, Products());
}

bool Purchaser::IsRewardProduct() const {
    Log::Info("IsRewardProduct is {0}", isRewardProduct ? "True" : "False");
    return isRewardProduct;
}

void Purchaser::SetIsRewardProduct(bool value) {
    // Setting the value it already has changes nothing and is only logged.
    if (isRewardProduct == value) return Log::Info("IsRewardProduct is already {0}", value ? "True" : "False");
    isRewardProduct = value;
    Log::Info("Changed IsRewardProduct to {0}", value ? "True" : "False");
}

void Purchaser::BuyConsumable(const std::string& pack_name, bool IsBuyingRewardPackage) {
    // On an iPhone, a renamed pack leaves through `BuyNonConsumable`, so its replacement id is
    // noted in `kProductIDNonConsumable`. For example, "206_small" is bought as "206_small_ios".
    // Packs without an entry go on below as on other devices.
    if (platform == content::RuntimePlatform::IPhonePlayer) {
        if (const auto found = IosPackNameOverrides().find(pack_name); found != IosPackNameOverrides().end()) {
            return BuyNonConsumable(found->second, IsBuyingRewardPackage);
        }
    }
    nonConsumable = false;
    // Noted before the purchase starts, because `ProcessPurchase` accepts only ids that match one
    // of the two noted ones. A later buy call of the same kind overwrites it.
    kProductIDConsumable = pack_name;
    BuyProductID(pack_name, IsBuyingRewardPackage);
}

void Purchaser::BuyNonConsumable(const std::string& pack_name, bool IsBuyingRewardPackage) {
    nonConsumable = true;
    kProductIDNonConsumable = pack_name;
    BuyProductID(pack_name, IsBuyingRewardPackage);
}

// Both kinds of purchase end here. An unconnected store or an unknown id is only logged: no
// purchase starts and no failure event is raised, so the caller gets no answer.
void Purchaser::BuyProductID(const std::string& productId, bool IsBuyingRewardPackage) {
    if (!IsInitialized()) return Log::Info("BuyProductID FAIL. Not initialized.");
    if (!StoreClient::Find(productId)) {
        return Log::Info(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    }
    Log::Info("Purchasing product asychronously: '{0}'", productId);
    // Has to be set before the purchase is initiated, as both `ProcessPurchase` and
    // `OnPurchaseFailed` read it to choose their path.
    SetIsRewardProduct(IsBuyingRewardPackage);
    if (IsBuyingRewardPackage) rewardPkgID = productId;
    StoreClient::InitiatePurchase(productId);
}

void Purchaser::RestorePurchases() {
    Log::Info("Restore Button");
    if (!IsInitialized()) return Log::Info("RestorePurchases FAIL. Not initialized.");
    // Only an Apple store restores; ours runs where the device does not.
    Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = {}", platform);
}

// Returns the store's price text unchanged, or an empty string when the store doesn't know the
// package.
std::string Purchaser::GetPriceWithIsoForRewardingPackage(const std::string& PackageID) {
    const StoreListing* listing = StoreClient::Find(PackageID);
    return listing ? listing->localizedPriceText : "";
}

void Purchaser::OnInitialized() {
    Log::Info("OnInitialized: PASS");
    // Both flags are set together, and `IsInitialized` requires both.
    m_StoreController = m_StoreExtensionProvider = true;
}

void Purchaser::OnInitializeFailed(InitializationFailureReason reason) {
    Log::Info("OnInitializeFailed InitializationFailureReason:{}", reason);
}

void Purchaser::OnInitializeFailed(InitializationFailureReason reason, const std::string& message) {
    Log::Info("OnInitializeFailed InitializationFailureReason:{} {}", reason, message);
}

PurchaseProcessingResult Purchaser::ProcessPurchase(const PurchaseEvent& purchase) {
    const std::string& id = purchase.productId;
    // A purchase that this listener didn't start stays with the store, to be delivered again, not dropped.
    if (id != kProductIDConsumable && id != kProductIDNonConsumable) return PurchaseProcessingResult::Pending;
    Log::Info("ProcessPurchase: PASS. Product: '{0}'", id);

    bool credited = true;
    // A reward package is not credited here: its goods are left to the subscribers of the event,
    // and the purchase counts as credited once they have been called. Its only direct effect is to
    // raise a buyer level of 0 to 1.
    if (isRewardProduct) {
        if (Buyer() == 0) PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::buyer, 1);
        OnRewardPurchaseSuccess.Raise(id);
    } else {
        credited = Credit(id);
    }
    // Runs after the goods have been credited, so that the save can include them, and before the
    // store is told that the purchase is complete.
    Links.saveToCloud();
    // If `Credit` found no record, the purchase stays pending, so the store does not regard it as
    // delivered.
    return credited ? PurchaseProcessingResult::Complete : PurchaseProcessingResult::Pending;
}

bool Purchaser::Credit(const std::string& productId) {
    const economy::GameEconomy& economy = economy::GameEconomyInitializer::Current();
    // Comes before any change to the wallet, so a false result means that nothing was granted.
    if (!economy.InApps().contains(productId)) {
        Log::Info("InApp not found. ID: {}", productId);
        EventAnalyticsManager::PurchaseFailureEvent("Invalid not found: " + productId, "");
        return false;
    }
    const economy::InApp& record = economy.InApps().at(productId);
    const int buyerAtStart = Buyer();

    economy::GemManager::SetGems(economy::GemManager::Gems() + record.star);
    // `unlimitedLife` is in minutes: 30 is added as 30 minutes, while 120 is added as 120 / 60 = 2
    // hours. Zero adds nothing.
    if (record.unlimitedLife > 0 && economy::LifeManager::Instance) {
        if (record.unlimitedLife >= MinutesInHour) {
            economy::LifeManager::Instance->AddHours(record.unlimitedLife / MinutesInHour);
        } else {
            economy::LifeManager::Instance->AddMinutes(record.unlimitedLife);
        }
    }
    economy::GiftManager::Transaction boosters;
    economy::GiftCollection gifts;
    gifts.Add(GiftType::GamePlayBooster_ColorBall, record.colorBall);
    gifts.Add(GiftType::GamePlayBooster_Fireball, record.fireBall);
    gifts.Add(GiftType::GamePlayBooster_ExtraFiveBalls, record.fiveBalls);
    gifts.Add(GiftType::MenuPlayBooster_AimBoost, record.aim);
    gifts.Add(GiftType::MenuPlayBooster_ExtraSwitchBall, record.extraSwitch);
    // A campaign's gifts come from the campaign on offer, through the links, and are added to the
    // boosters in the record itself. With the default link the list is empty.
    if (record.isCampaign) {
        for (const economy::GiftClass& gift : Links.campaignGifts()) gifts.Add(gift);
    }
    // Boosters and campaign gifts are gathered first and committed in a single transaction.
    boosters.Gifts().Add(gifts);
    boosters.Commit();
    // The level never goes down here: a buyer at 3 who buys a pack with condition 2 stays at 3,
    // while a pack with condition 4 moves them to 4.
    if (record.buyerCondition >= buyerAtStart) {
        PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::buyer, record.buyerCondition);
    }

    EventAnalyticsManager::PurchaseSucceedControlEvent({{"Star", record.star},
                                                        {"Unlimited Life", record.unlimitedLife},
                                                        {"Fireball", record.fireBall},
                                                        {"Colorball", record.colorBall},
                                                        {"ProductID", productId}});
    // The social event needs the localized price, so it is skipped when the store has no listing,
    // as well as when these events are switched off. The analytics call below doesn't depend on
    // either.
    if (const StoreListing* listing = StoreClient::Find(productId);
        listing && EventAnalyticsManager::ActivateFacebookEvents) {
        SocialEvents::LogPurchase(listing->localizedPrice, listing->isoCurrencyCode);
    }
    EventAnalyticsManager::AnalyticsEcommercePurchase(record.firebaseEventId, record.revenueAmount, productId);

    // Remove-ads can come from the record or from the campaign on offer. The campaign is asked
    // only for a campaign product, so buying an ordinary pack can't pick up its remove-ads.
    if (record.removeAds || (record.isCampaign && Links.campaignHasRemoveAds())) {
        StaticPlayerPref::SetRemoveAdsActive(true);
        if (ui::SceneController::IsCurrentSceneMapRegular()) Links.hideMapCrossPromo();
    }
    Log::Info("Added {0} stars, {1} hours unlimited life, {2} fireball, {3} colorball", record.star,
              record.unlimitedLife / MinutesInHour, record.fireBall, record.colorBall);
    return true;
}

void Purchaser::OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) {
    Log::Info("OnPurchaseFailed: FAIL. Product: '{0}', PurchaseFailureReason: {1}", productId, reason);
    // Only reward packages announce a failure. For other products the log line is the whole
    // reaction.
    if (isRewardProduct) OnRewardPurchaseFailed.Raise(productId);
}

}  // namespace glimmer::store
