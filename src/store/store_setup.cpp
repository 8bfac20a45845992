/*
 * Connects the store to the rest of the game. `RegisterStoreScreens` ties popup roles to screen
 * classes, with the places they may open in, their options and an argument for the screen, so one
 * class can serve several roles. It also sets the hooks through which the store client and ad
 * network open their screens. The other two functions put each service on a named child of the
 * given root.
 */
#include "store/store_setup.h"

#include "ads/ads_manager.h"
#include "store/consent/gdpr.h"
#include "store/purchasing/in_app_rewards_controller.h"
#include "store/purchasing/purchase_status.h"
#include "store/purchasing/purchasing_ui_controller.h"
#include "store/remove_ads/remove_ads_controller.h"
#include "store/remove_ads/remove_ads_shop_popup.h"
#include "store/shop/free_coins_offer.h"
#include "store/shop/in_app_manager.h"
#include "store/stand_in/house_ad.h"
#include "store/stand_in/purchase_sheet.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::store {

void RegisterStoreScreens() {
    using namespace ui;
    using Status = PurchaseStatus::Status;
    constexpr In Maps = In::Map | In::RewardMap, Shops = Maps | In::Game;

    // The back key can't dismiss this one while the purchase is pending; the two outcomes below
    // keep the default options.
    PopupCatalogue::Add<PurchaseStatus>(PopupRole::PurchaseProcessing, Shops, {.canCloseWithDeviceBack = false},
                                        Status::Pending);
    PopupCatalogue::Add<PurchaseStatus>(PopupRole::PurchaseFail, Shops, {}, Status::Failure);
    PopupCatalogue::Add<PurchaseStatus>(PopupRole::NoConnection, Shops, {}, Status::NoInternet);
    const PopupOptions page{.motion = PopupMotion::Fade()};
    // A copy, so that the preview hook doesn't end up in the options of the coins-only shop.
    PopupOptions shopPreview = page;
    shopPreview.preview = [] {
        // Tested when the preview runs, not at registration, so the banner's feature may set its
        // hook later.
        if (InAppManager::previewRewardsBanner) InAppManager::previewRewardsBanner();
    };
    PopupCatalogue::Add<InAppManager>(PopupRole::GemsShop, Shops, shopPreview, InAppManager::Counters::LivesAndCoins);
    PopupCatalogue::Add<InAppManager>(PopupRole::GemsShopOnlyCoinBar, In::Game, page,
                                      InAppManager::Counters::CoinsOnly);
    PopupCatalogue::Add<RemoveAdsShopPopup>(PopupRole::RemoveAds, In::Game);
    PopupCatalogue::Add<ConsentPopup>(PopupRole::GDPR, In::Menu, {.canCloseWithDeviceBack = false});

    ButtonListenerManager::RegisterForContent(Buttons::Button_RemoveAds, &RemoveAdsShopPopup::BuyRemoveAds);
    // `Instance` is looked up at the tap, because the manager is only created by `AddStore`.
    ButtonListenerManager::Register(Buttons::Button_RestorePurchase, [] { PurchasingManager::Instance->Restore(); });

    // `Show` takes its arguments by value, so the screen doesn't depend on the caller's listing
    // once this returns.
    StoreClient::ConfirmationSheet = [](const StoreListing& listing) {
        return SystemScreen::Show<PurchaseSheet>("PurchaseSheet", listing);
    };
    AdNetwork::Screen = [](const AdCreative& creative) { return SystemScreen::Show<HouseAd>("HouseAd", creative); };
}

void AddStore(SceneObject& root) {
    root.AddChild("PurchasingManager").Add<PurchasingManager>();
    root.AddChild("PurchasingUIController").Add<PurchasingUIController>();
    root.AddChild("InAppRewardsController").Add<InAppRewardsController>();
    root.AddChild("AdsManager").Add<AdsManager>();
    root.AddChild("FreeCoinsOffer").Add<FreeCoinsOffer>();
    root.AddChild("GDPR").Add<GDPR>();
}

void AddRemoveAdsOffer(SceneObject& root) {
    root.AddChild("RemoveAdsController").Add<RemoveAdsController>();
}

}  // namespace glimmer::store
