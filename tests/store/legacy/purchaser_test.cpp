/*
 * Checks the older purchase listener by calling its store callbacks directly, as its own ids are
 * not on sale and it never becomes initialized here. What it does with a purchase depends on
 * static ids: one that matches the id it last bought is credited and completed, another is left
 * pending. A purchase marked as a reward product is only announced through events. Ids, platform
 * and links are static, so they are set for a test and reset after it.
 */
#include "store/legacy/purchaser.h"

#include "economy/wallet/gem_manager.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "tests/store/store_test.h"

namespace glimmer::store {
namespace {

class OlderStoreListener : public StoreTest {
protected:
    // Statics outlive the test. The links also hold lambdas that refer to locals of the test body,
    // so they must be dropped before anything can call them again.
    void TearDown() override {
        Purchaser::Links = {};
        Purchaser::kProductIDConsumable = "consumable";
        Purchaser::kProductIDNonConsumable = "nonconsumable";
        Purchaser::platform = content::RuntimePlatform::Android;
        StoreTest::TearDown();
    }

    // The second that runs lets the component start and register itself as THIS before a test uses
    // it.
    Purchaser& Place() {
        Purchaser& purchaser = SceneObject::Create("Purchaser").Add<Purchaser>();
        Do("run 1");
        return purchaser;
    }
};

TEST_F(OlderStoreListener, FindsNothingOfItsOwnOnSaleAndSoBuysNothing) {
    Start();
    Purchaser& purchaser = Place();
    Do("until log OnInitializeFailed 5");
    EXPECT_EQ(Logged("OnInitializeFailed InitializationFailureReason:NoProductsAvailable"), 1)
        << "the store sells none of the unprefixed ids";
    EXPECT_FALSE(Purchaser::IsInitialized());

    // Without initialization both calls only log their refusal, and no purchase begins.
    purchaser.BuyConsumable("108_small", false);
    EXPECT_EQ(Logged("BuyProductID FAIL. Not initialized."), 1);
    purchaser.RestorePurchases();
    EXPECT_EQ(Logged("RestorePurchases FAIL. Not initialized."), 1);

    // A second listener destroys only itself.
    SceneObject& second = SceneObject::Create("Second");
    second.Add<Purchaser>();
    Do("run 1");
    EXPECT_EQ(Purchaser::THIS.Get(), &purchaser);
    // The component is gone but its object remains, which is why it can still be asked here.
    EXPECT_FALSE(second.Get<Purchaser>());
}

TEST_F(OlderStoreListener, CreditsWhatItBoughtItselfAndLeavesTheRestWithTheStore) {
    Start();
    Purchaser& purchaser = Place();
    int saves = 0;
    Purchaser::Links.saveToCloud = [&] { ++saves; };
    const int coins = economy::GemManager::Gems();

    // The static id is still its default, so this product was not started by the listener. Pending
    // keeps the store from closing the order, and no coins are given.
    EXPECT_EQ(purchaser.ProcessPurchase({"whistle_108_small", "order-1"}), PurchaseProcessingResult::Pending)
        << "not the id it last bought: kept for whoever started it";
    EXPECT_EQ(economy::GemManager::Gems(), coins);

    // Setting the id by hand stands for having started this purchase. The same product is now
    // credited and completed.
    Purchaser::kProductIDConsumable = "whistle_108_small";
    EXPECT_EQ(purchaser.ProcessPurchase({"whistle_108_small", "order-2"}), PurchaseProcessingResult::Complete);
    EXPECT_GT(economy::GemManager::Gems(), coins);
    EXPECT_EQ(Logged("ProcessPurchase: PASS. Product: 'whistle_108_small'"), 1);
    EXPECT_EQ(Logged("hours unlimited life"), 1);
    EXPECT_GE(PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::buyer), 1);
    EXPECT_EQ(saves, 1);

    // An id the economy doesn't know is reported and not finished, so nothing is lost.
    Purchaser::kProductIDConsumable = "108_small";
    EXPECT_EQ(purchaser.ProcessPurchase({"108_small", "order-3"}), PurchaseProcessingResult::Pending);
    EXPECT_EQ(Logged("InApp not found. ID: 108_small"), 1);
    // The save to the cloud runs for the unknown id too, so the count rises from 1 to 2 although
    // nothing was credited.
    EXPECT_EQ(saves, 2);
}

TEST_F(OlderStoreListener, ARewardPackageOnlyAnnouncesItsOutcome) {
    Start();
    Purchaser& purchaser = Place();
    std::string succeeded, failed;
    Purchaser::OnRewardPurchaseSuccess.Subscribe(this, [&](const std::string& id) { succeeded = id; });
    Purchaser::OnRewardPurchaseFailed.Subscribe(this, [&](const std::string& id) { failed = id; });
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::buyer, 0);
    const int coins = economy::GemManager::Gems();

    purchaser.SetIsRewardProduct(true);
    // Called twice on purpose: the second call changes nothing and only logs that the mark is set.
    purchaser.SetIsRewardProduct(true);
    EXPECT_EQ(Logged("IsRewardProduct is already True"), 1);
    Purchaser::kProductIDConsumable = "whistle_108_small";
    // Complete is returned although the coins stay the same. The purchase still counts, and the
    // buyer level goes from 0 to 1.
    EXPECT_EQ(purchaser.ProcessPurchase({"whistle_108_small", "order-1"}), PurchaseProcessingResult::Complete);
    EXPECT_EQ(succeeded, "whistle_108_small");
    EXPECT_EQ(economy::GemManager::Gems(), coins) << "the package's owner credits it";
    EXPECT_EQ(PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::buyer), 1);

    purchaser.OnPurchaseFailed("whistle_108_small", PurchaseFailureReason::UserCancelled);
    EXPECT_EQ(failed, "whistle_108_small");
    EXPECT_EQ(Logged("PurchaseFailureReason: UserCancelled"), 1);
}

TEST_F(OlderStoreListener, RemoveAdsHidesTheMapsCrossPromotionAndAnIphoneBuysTheOverride) {
    OpenMap();
    Purchaser& purchaser = Place();
    bool hidden = false;
    Purchaser::Links.hideMapCrossPromo = [&] { hidden = true; };
    // Cleared first, so the check below can only pass through the purchase.
    StaticPlayerPref::SetRemoveAdsActive(false);
    Purchaser::kProductIDConsumable = "whistle_501_removeads";
    purchaser.ProcessPurchase({"whistle_501_removeads", "order-1"});
    EXPECT_TRUE(StaticPlayerPref::RemoveAdsActive());
    EXPECT_TRUE(hidden);

    Purchaser::platform = content::RuntimePlatform::IPhonePlayer;
    purchaser.BuyConsumable("206_small", false);
    EXPECT_TRUE(purchaser.nonConsumable);
    // On an iPhone the id gets the ending "_ios" and goes into the non-consumable slot. On
    // Android, below, the same call keeps "206_small" as a consumable.
    EXPECT_EQ(Purchaser::kProductIDNonConsumable, "206_small_ios");
    Purchaser::platform = content::RuntimePlatform::Android;
    purchaser.BuyConsumable("206_small", false);
    EXPECT_EQ(Purchaser::kProductIDConsumable, "206_small");
}

}  // namespace
}  // namespace glimmer::store
