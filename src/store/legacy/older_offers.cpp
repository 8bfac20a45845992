/*
 * Fills price labels, switches shop panels and lives panels on and off, and plays a sample flight.
 * The price components ask the purchasing manager for localized values and write them into labels
 * bound elsewhere. The shop panels work as a pair: enabling reveals those for the stored buyer
 * level, and disabling hides the whole set again, so the next enable can show a different one.
 */
#include "store/legacy/older_offers.h"

#include "ads/ads_manager.h"
#include "claim/flights/in_out_prefs.h"
#include "economy/config/game_economy_initializer.h"
#include "economy/lives/life_manager.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/log.h"
#include "store/purchasing/purchasing_manager.h"
#include "ui/bars/player_statics.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::store {
namespace {

// `HighestShop` is the last index used in `Shops` and `Banners`, so both lists need at least five
// entries, 0 to 4.
constexpr int BoostersLevel = 13, HighestShop = 4;
constexpr double PriceDelay = 0.2;

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects) object->SetActive(active);
}

}  // namespace

void BestDealBanner::OnStart() {
    PriceText->SetText(PurchasingManager::PriceTextOr("303_best", PriceText->Text()));
}

void DiscountedOffer::OnEnable() {
    // Level 13 itself already counts: the boosters show from 13 upwards and are hidden at 12.
    SetAllActive(Boosters, StaticPlayerPref::LastOpenedLevel() >= BoostersLevel);
    After(PriceDelay, [this] {
        const PurchasingManager& shop = *PurchasingManager::Instance;
        // When the lookup doesn't succeed, both labels keep the text they had.
        if (const Result<double> price = shop.GetLocalizedPrice(productId); price.IsSuccessful()) {
            ShowPrice(shop.GetLocalizedPriceText(productId).Data(), price.Data(),
                      shop.GetIsoCurrencyCode(productId).Data());
        }
    });
}

void DiscountedOffer::ShowPrice(const std::string& priceText, double price, const std::string& currencyCode) {
    // Works back from the present price to the one "before": a price of 3 with 60 percent paid
    // gives 3 * 100 / 60 = 5. `percentPaid` must therefore not be zero.
    discount = FormatNumber(price * 100 / percentPaid, "##.00");
    PriceText.at(0)->SetText(priceText);
    PriceText.at(1)->SetText(discount + currencyCode);
}

void ShopConditions::Register() {
    ClaimSlot(Instance);
}

void ShopConditions::OnCreate() {
    Register();
    RestoreButton->SetActive(false);
}

void ShopConditions::OnStart() {
    Register();
    rewardedLifeAvailable = true;
}

void ShopConditions::OnEnable() {
    Register();
    // A buyer level outside 0 to 4 shows no shop and no banner, instead of making `at` throw.
    if (const int buyer = PlayerPrefsManager::GetPrefValue<int>(PlayerPrefsEnums::buyer);
        buyer >= 0 && buyer <= HighestShop) {
        Shops.at(buyer)->SetActive(true);
        Banners.at(buyer)->SetActive(true);
    }
    oneTimePlay = true;

    const bool unlimited = economy::LifeManager::UnlimitedLifeActive();
    if (!ui::SceneController::IsCurrentSceneGame()) LifesUnlimited->SetActive(!unlimited);
    LifesGemsShop->SetActive(!unlimited);
    LifesGemsShopUnlimited->SetActive(unlimited);

    const ui::Popup* shop = ui::PopupReferenceHolderGame::GemsShopOnlyCoinBar();
    // The button is searched for under the last child of the popup's scene object, so that object
    // must have a child. Without a popup or its object, the step is skipped.
    SceneObject* video =
        shop && shop->ObjectInScene ? shop->ObjectInScene->Children().back()->Find("Image/RewardedAds") : nullptr;
    if (video) video->SetActive(AdsManager::IsRewardedVideoReady() && rewardedLifeAvailable);
}

void ShopConditions::OnDisable() {
    if (!ui::SceneController::IsCurrentSceneGame()) {
        (economy::LifeManager::UnlimitedLifeActive() ? LifesUnlimited : LifesTimer)->SetActive(true);
    }
    SetAllActive(Shops, false);
    SetAllActive(Banners, false);
}

void TestInOut(const SceneObject& package, Art sprite) {
    const std::string sample = "206_small";
    // Checked before the flight is built, so a missing sample package only logs an error.
    if (!economy::GameEconomyInitializer::Current().InApps().contains(sample)) {
        return Log::Error("in app ({}) not found", sample);
    }
    const auto flight = std::make_shared<claim::InOutPrefs>();
    flight->StartPosition = package.Position();
    flight->EndPosition = ui::PlayerStatics::Instance()->starTarget->Position();
    flight->InOutSprite = std::move(sprite);
    flight->MovementType = claim::MovementType::Curve;
    flight->InOutSpriteOrderInLayer = 5;
    flight->MaxAmount = 1;
    flight->CurveMaxTime = flight->StartSpeed = 3;
    flight->SpawnDelay = 0.064f;
    flight->Play();
}

}  // namespace glimmer::store
