#pragma once

#include "ads/ads_manager.h"
#include "platform/widgets/widget.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::store {

/// The offer to remove the ads. It can stand in for the step that follows an ad, and then takes that step as it closes.
class RemoveAdsShopPopup final : public ui::PopupEnums {
public:
    Widget Layout();
    void BuyRemoveAds();

    void OnCreate() override;
    void OnEnable() override;
    void OnCloseButton() override;
    void OnDeviceBack() override;

private:
    void ChangeCloseButtonActions();
    void ShowPrice();

    Ref<Label> buttonPriceText;
    /// The ad whose next step is still to be taken.
    InterstitialType interruption = InterstitialType::Blank;
};

}  // namespace glimmer::store
