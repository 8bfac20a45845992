#include <set>

#include "economy/config/game_economy_initializer.h"
#include "economy/lives/life_manager.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "platform/runtime/scenes.h"
#include "platform/widgets/canvas.h"
#include "store/legacy/older_offers.h"
#include "store/purchasing/product_ids.h"
#include "store/purchasing/purchasing_manager.h"
#include "store/purchasing/purchasing_ui_controller.h"
#include "tests/store/store_test.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::store {
namespace {

using economy::GiftCounts;
constexpr const char* SmallCoins = "whistle_108_small";

class Purchasing : public StoreTest {
protected:
    static PurchasingManager& Shop() { return *PurchasingManager::Instance; }
    static int Buyer() { return PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::buyer); }
    // Needs a purchase that is already under way. The last eight seconds let the claimed gifts
    // arrive and the popups close.
    void ConfirmAndClaim() {
        Do("until button Confirm; tap Confirm; until button Claim; until ready; tap Claim; run 8");
    }
};

TEST_F(Purchasing, AllProductsArePricedInTheLocalesCurrency) {
    // Set before the game starts, so that the store's answer already comes in this locale.
    options.locale = "ja_JP";
    Start();
    EXPECT_EQ(PurchasingManager::GetCurrencySymbol(), "¥");

    const std::vector<std::string> ids = AllProductIds();
    // The set drops duplicates, so 49 is the number of distinct ids.
    EXPECT_EQ(std::set(ids.begin(), ids.end()).size(), 49u);
    for (const std::string& id : ids) EXPECT_EQ(Shop().GetIsoCurrencyCode(id).Data(), "JPY") << id;
    EXPECT_EQ(Shop().GetLocalizedPriceText("whistle_110_large").Data(), "¥1,500");
    // An unknown id gives an unsuccessful result here, while the two mappings below throw for what
    // they don't know.
    EXPECT_FALSE(Shop().GetLocalizedPrice("303_best").IsSuccessful());
    EXPECT_THROW(InappToProductId(InAppTypes::Blank), std::out_of_range);
    EXPECT_THROW(ProductIdToCampaign("whistle_399_small"), std::out_of_range);
}

class EveryPackage : public Purchasing, public testing::WithParamInterface<int> {};

TEST_P(EveryPackage, BoughtByTapsGrantsItsContentsOnce) {
    const auto slot = static_cast<InAppTypes>(GetParam());
    // The shop shows only the tiers near the buyer's level. The remainder turns a slot of either
    // half into its tier, so the slot's button is there to tap.
    Do(fmt::format("set buyer int {}", GetParam() % ShopTiers));
    OpenMap();
    const economy::InApp product = economy::GameEconomyInitializer::Current().InApps().at(InappToProductId(slot));
    // Starts from the wallet as it is and adds what the economy's table lists, so the test follows
    // the table when the contents change.
    GiftCounts expected = Wallet();
    expected.coin += product.star;
    expected.gamePlayBoosterColorBall += product.colorBall;
    expected.gamePlayBoosterFireball += product.fireBall;
    expected.menuPlayBoosterAimBoost += product.aim;
    expected.menuPlayBoosterExtraSwitchBall += product.extraSwitch;

    OpenShop();
    Do("tap Buy" + EnumName(slot));
    ConfirmAndClaim();

    EXPECT_TRUE(GiftCounts(Wallet()) == expected) << Wallet().ToString();
    EXPECT_EQ(economy::LifeManager::UnlimitedLifeActive(), product.unlimitedLife > 0);
    EXPECT_EQ(StaticPlayerPref::RemoveAdsActive(), slot == InAppTypes::RemoveAds);
    EXPECT_GE(Buyer(), product.buyerCondition);
    EXPECT_EQ(Popups(), "");
    EXPECT_EQ(CountEvents("attribution", "InAppCount"), 1);

    // The store must also be told that the order is finished, or it would hand it out again.
    EXPECT_TRUE(Contains(Do("requests").ToString(), "/finish"));
}

// Covers both sets of shop tiers and the one slot after them.
INSTANTIATE_TEST_SUITE_P(Shop, EveryPackage, testing::Range(0, 2 * ShopTiers + 1));

TEST_F(Purchasing, EveryWayToFailGrantsNothingAndLeavesTheShopUsable) {
    OpenMap();
    OpenShop();
    const int coins = Wallet().coin;
    int failures = 0;
    PurchasingUIController::OnPurchaseFail.Subscribe(this, [&](const std::string&) { ++failures; });

    // Each row pairs the store's mode with the player's answer. All must end in the same failure
    // popup and lead back to an open shop.
    const std::pair<const char*, const char*> ways[] = {
        {"ok", "tap Cancel"},    {"ok", "key Escape"},       {"fail", "tap Confirm"},
        {"hang", "tap Confirm"}, {"garbage", "tap Confirm"}, {"decline", "tap Confirm"},
    };
    for (const auto& [mode, answer] : ways) {
        Do(fmt::format("service store {}; tap BuyNormalSmall; until button Confirm; {}", mode, answer));
        Do("until popup PurchaseFail; until ready; tap Continue; run 1");
        EXPECT_EQ(Popups(), "GemsShop") << mode;
    }
    // One failure for each way. The purchase without a network comes later and has a popup of its
    // own.
    EXPECT_EQ(failures, std::ssize(ways));

    Do("service store ok; network off; run 15; tap BuyNormalSmall; until popup NoConnection; until ready; tap Close; "
       "run 1");
    EXPECT_EQ(Wallet().coin, coins);
    EXPECT_EQ(Buyer(), 0);

    // After seven attempts that led nowhere, a normal purchase has to work again and pay its 250
    // coins once.
    Do("network on; run 15; tap BuyNormalSmall");
    ConfirmAndClaim();
    EXPECT_EQ(Wallet().coin, coins + 250);
}

// A store that was down at start is asked again by the first purchase, which goes on once it answers.
TEST_F(Purchasing, TheFirstPurchaseAfterTheStoreComesBackGoesThrough) {
    options.locale = "en_IN";
    Do("service store fail");
    OpenMap();
    OpenShop();
    // While the store is down the shop falls back to dollar prices, whatever the locale.
    EXPECT_TRUE(Sees("$1.99"));
    const int coins = Wallet().coin;
    Do("tap BuyNormalSmall; until popup PurchaseFail; until ready; tap Continue; run 1");
    EXPECT_EQ(Popups(), "GemsShop") << "a store still down fails the purchase";

    Do("service store ok; tap BuyNormalSmall");
    ConfirmAndClaim();
    EXPECT_EQ(Wallet().coin, coins + 250);
    OpenShop();
    EXPECT_TRUE(Sees("₹")) << "the store's prices are not shown";

    // An id the store doesn't know must fail with a popup too. It lies over the shop, which stays
    // open.
    Shop().Buy("no_such_product");
    Do("run 2");
    EXPECT_EQ(Popups(), "GemsShop PurchaseFail");
}

TEST_F(Purchasing, APopupOverTheProcessingPopupDoesNotStrandIt) {
    OpenMap();
    Shop().Buy(SmallCoins);
    // Opened on top while the purchase still waits for its answer, so the processing popup is no
    // longer the uppermost when it has to close.
    ui::PopupManager::Instance->OpenPopupAdditively(PurchasingUIController::GetNoConnectionPopup());
    Do("until button Cancel; tap Cancel; run 2; tap Continue; run 2; tap Continue; run 2");
    EXPECT_EQ(Popups(), "");
}

// The parameter is the script that follows Confirm, and so decides how far the purchase gets
// before the run ends.
class KilledPurchase : public Purchasing, public testing::WithParamInterface<const char*> {};

TEST_P(KilledPurchase, IsGrantedExactlyOnce) {
    EarlierRun(
        fmt::format(
            "set Gems int 7; set lastOpenedLevel int 4; start; until ready; tap Play; until scene Map; until ready; "
            "tap MoreCoins; until ready; tap BuyNormalSmall; until button Confirm; tap Confirm; {}",
            GetParam()),
        true);
    // A whole run between the broken one and the last. It can settle the purchase, and the last
    // run then shows whether it would be granted again.
    EarlierRun("start; until ready; run 1");
    Start();
    // 7 coins at the start and 250 from the package. Granting twice would give 507, losing the
    // purchase would leave 7.
    EXPECT_EQ(Wallet().coin, 257);
    EXPECT_EQ(Logged("Purchase Successful"), 0);
}

// Before the credit; and after it, with the store not yet told.
INSTANTIATE_TEST_SUITE_P(At, KilledPurchase,
                         testing::Values("until log \"Purchase Successful\"",
                                         "until log \"Purchase Successful\"; service store fail; run 2"));

TEST_F(Purchasing, TheShopShowsTheTwoTiersOfTheBuyersLevel) {
    OpenMap();
    // Each digit is a tier that should show. A buyer of level 3 sees 3 and 4, while levels 4 and 5
    // both see the last pair, 4 and 5.
    const std::pair<int, std::string> cases[] = {{0, "01"}, {3, "34"}, {4, "45"}, {5, "45"}, {7, ""}};
    for (const auto& [buyer, tiers] : cases) {
        PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::buyer, buyer);
        OpenShop();
        for (int slot = 0; slot < 2 * ShopTiers; ++slot) {
            // Slots come in two sets with the same tiers, so the remainder gives the tier of a
            // slot in either set.
            EXPECT_EQ(Scenes::Find("Buy" + EnumName(static_cast<InAppTypes>(slot))) != nullptr,
                      Contains(tiers, ToText(slot % ShopTiers)))
                << "buyer " << buyer << ", slot " << slot;
        }
        Do("key Escape; run 1");
    }
}

TEST_F(Purchasing, TheFreeCoinsVideoPaysOnceAVisit) {
    OpenMap();
    const int coins = Wallet().coin;
    OpenShop();
    // The result is dropped on purpose: events sent so far are taken now, and the later call
    // counts only those of the video.
    Sent("earn_virtual_currency");
    Do("tap WatchAd; run 12");
    EXPECT_EQ(Wallet().coin, coins + 15);
    const std::vector<Json> earned = Sent("earn_virtual_currency");
    ASSERT_EQ(earned.size(), 1u) << "each coin is reported once";
    EXPECT_EQ(earned[0]["value"].AsInt(), 15);
    // The displayed amount runs behind the saved one while the coins fly, and must have caught up
    // by now.
    EXPECT_EQ(economy::GiftManager::Instance->DisplayedUserGifts().coin, coins + 15);
    EXPECT_EQ(Popups(), "");
    OpenShop();
    EXPECT_FALSE(Sees("WatchAd"));
}

TEST_F(Purchasing, ConsentIsAskedInEuropeUntilItIsGiven) {
    options.locale = "de_CH";
    // This run ends with the question unanswered, so the next one has to ask again.
    EarlierRun("start; until popup GDPR");
    // Escape is no answer: the popup is still there afterwards for Privacy and Accept to be
    // tapped.
    Do("start; until popup GDPR; until ready; key Escape; run 1; tap Privacy; tap Accept; run 1");
    EXPECT_EQ(Do("get gdpr")["value"], 5);
    EXPECT_EQ(Logged("GDPR added"), 1);
    // Goes to the map and back to the menu, where the question must not appear a second time.
    ui::SceneController::Instance->GoToMap(ui::SceneNames::Map, true, true);
    Do("until scene Map; until ready; key Escape; until scene menu; run 3");
    EXPECT_EQ(Popups(), "");
}

TEST_F(Purchasing, ElsewhereConsentIsRecordedOnceTheStoreAnswers) {
    Do("service store fail; start; until ready; run 1");
    // While the store gives no answer nothing is recorded, so the question stays open for later.
    EXPECT_TRUE(Do("get gdpr")["value"].IsNull());
    Do("service store ok");
    // The purchase makes the game ask the store again. It is cancelled afterwards, which does not
    // matter for the consent.
    Shop().Buy(SmallCoins);
    Do("until button Cancel; tap Cancel; run 2");
    EXPECT_EQ(Do("get gdpr")["value"], 5);
    EXPECT_EQ(Popups(), "");
}

TEST_F(Purchasing, TheOlderOffersKeepTheirTextsAndFollowTheBuyer) {
    Do("set buyer int 1");
    Start();
    SceneObject& root = Canvas::Create("Older");
    // Kept inactive until all fields are bound, so the components do not start with empty ones.
    root.SetActive(false);
    auto& best = root.Add<BestPrice>();
    auto& shops = root.Add<ShopConditions>();
    for (int i = 0; i < 2; ++i) {
        Text("old", {}).Bind(&best.PriceText).AddTo(root);
        Box().Bind(&best.Boosters).AddTo(root);
        // The same box serves as shop and as banner. The buyer level is 1, so of the two boxes
        // only the one at index 1 is shown.
        Box().Hidden().Bind(&shops.Shops).Bind(&shops.Banners).AddTo(root);
    }
    root.Add<BestDealBanner>().PriceText = best.PriceText[0];
    for (auto* field : {&shops.RestoreButton, &shops.LifesUnlimited, &shops.LifesTimer, &shops.LifesGemsShop,
                        &shops.LifesGemsShopUnlimited}) {
        Box().Bind(field).AddTo(root);
    }
    root.SetActive(true);
    Do("run 1");
    EXPECT_EQ(best.PriceText[0]->Text(), "old");
    EXPECT_FALSE(best.Boosters[0]->IsActive());
    EXPECT_FALSE(shops.Shops[0]->IsActive());
    EXPECT_TRUE(shops.Shops[1]->IsActive());

    best.ShowPrice("$3.00", 3, "USD");
    // From the amount 3 and the code USD the second label gets 5.00USD, a higher figure than the
    // price passed in.
    EXPECT_EQ(best.PriceText[1]->Text(), "5.00USD");
    TestInOut(root, "icons/coin");
    EXPECT_EQ(Logged("in app (206_small) not found"), 1);
    root.SetActive(false);
    // Reads the object's own flag, because an inactive root would make it count as inactive in any
    // case.
    EXPECT_FALSE(shops.Shops[1]->IsActiveSelf());
}

}  // namespace
}  // namespace glimmer::store
