/*
 * Shows the remove-ads offer with its price and, on closing, carries on from the interstitial that
 * came before it. When offers go by ad count, OnCreate keeps that ad in interruption, and
 * OnCloseButton uses it to choose between the map, the game and the complete menu. The close
 * button, the back key and a finished claim share this path.
 */
#include "store/remove_ads/remove_ads_shop_popup.h"

#include "claim/flow/gift_system_popup_claim_controller.h"
#include "foundation/preferences/static_game_variables.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "store/purchasing/product_ids.h"
#include "store/purchasing/purchasing_manager.h"
#include "store/remove_ads/remove_ads_controller.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::store {
namespace {

using namespace ui;

constexpr const char* DefaultRemoveAdsPriceTr = "₺159,99";
constexpr const char* DefaultRemoveAdsPriceUs = "$3.99";

Widget Promise(Art icon, Phrase text) {
    return Well(
        {Icon(std::move(icon), 96), Paragraph(std::move(text)).FontSize(42).AlignText(TextAlign::Left).FillWidth()});
}

}  // namespace

Widget RemoveAdsShopPopup::Layout() {
    return Dialog(Phrase("REMOVE ADS"),
                  {
                      Shining(Icon("icons/no_ads", 320).Add<Pulse>(), 520),
                      Promise("icons/tick", Phrase("No more ads between levels, for good")),
                      Promise("icons/video", Phrase("Videos with rewards stay your choice")),
                      MainButton(&buttonPriceText).Named("Buy").Add<ButtonListeners>(Buttons::Button_RemoveAds),
                  });
}

void RemoveAdsShopPopup::OnCreate() {
    ChangeCloseButtonActions();
    // A finished claim closes the popup just as the player would, so the pending step is taken
    // then too.
    claim::GiftSystemPopupClaimController::OnClaimFinished.Subscribe(this, &RemoveAdsShopPopup::OnCloseButton);
}

void RemoveAdsShopPopup::OnEnable() {
    PopupEnums::OnEnable();
    ShowPrice();
}

void RemoveAdsShopPopup::ShowPrice() {
    // Asked at each opening, since the store may have become ready after the last one. Without its
    // price the device language picks one of the two fixed texts, Turkish or US; they only label
    // the button, as the purchase goes by product id alone.
    const auto price = PurchasingManager::Instance->GetLocalizedPriceText(InappToProductId(InAppTypes::RemoveAds));
    Log::Info("RemoveAds Popup: Get price in {}.", price.IsSuccessful() ? "purchaser" : "local value");
    const bool turkish = Localization::DeviceLanguage() == SystemLanguage::Turkish;
    buttonPriceText->SetText(price.IsSuccessful() ? price.Data()
                             : turkish            ? DefaultRemoveAdsPriceTr
                                                  : DefaultRemoveAdsPriceUs);
}

void RemoveAdsShopPopup::BuyRemoveAds() {
    PurchasingManager::Instance->Buy(InappToProductId(InAppTypes::RemoveAds));
}

void RemoveAdsShopPopup::ChangeCloseButtonActions() {
    const InterstitialType lastAd = AdsManager::Instance->currentInterstitialType;
    Log::Info("RemoveAdsPopup | currentInterstitial {}", lastAd);
    // Under the level rule interruption stays Blank, so closing the popup does nothing more.
    if (!RemoveAdsController::IsUsingAdsViewCountSystem()) return;

    interruption = lastAd;
    // The switch only logs; OnCloseButton chooses the next step.
    switch (lastAd) {
        case InterstitialType::GameWin: return Log::Info("RemoveAdsController | Game status win");
        case InterstitialType::GameFail: return Log::Info("RemoveAdsController | Game status fail");
        case InterstitialType::GameWinExit:
        case InterstitialType::GameFailExit: return Log::Info("RemoveAdsController | Game status Exit");
        case InterstitialType::Passive: return Log::Info("RemoveAdsController | Ad status Passive");
        case InterstitialType::Blank: return;
    }
}

void RemoveAdsShopPopup::OnCloseButton() {
    using enum InterstitialType;
    Close();
    // Emptied as it is read, so a second call, say from a finished claim after the button, can't
    // take the step again.
    const InterstitialType ad = std::exchange(interruption, Blank);
    // GameFail, Passive and Blank match no branch here, so the popup merely closes.
    if (ad == GameWinExit || ad == GameFailExit) {
        SceneController::Instance->GoToMap();
    } else if (ad == GameWin && StaticPlayerPref::LastOpenedLevel() < StaticGameVariables::ConsecutiveLevelPlay()) {
        // With a ConsecutiveLevelPlay of 5, a last opened level of 4 goes straight on to the game,
        // while 5 gets the complete menu below.
        SceneController::Instance->GotoGame();
    } else if (ad == GameWin) {
        PopupManager::Instance->OpenPopup(PopupReferenceHolderGame::MenuComplete());
    }
}

// Acts as the close button only while this popup is the active one; otherwise the base class
// handles the key.
void RemoveAdsShopPopup::OnDeviceBack() {
    // Merely closing would leave the player in a finished level with no way on.
    if (PopupManager::Instance->ActivePopup() == OwnPopup()) return OnCloseButton();
    PopupEnums::OnDeviceBack();
}

}  // namespace glimmer::store
