#pragma once

#include <array>
#include <optional>
#include <vector>

#include "economy/config/products.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::inline platform {
class Button;
class Image;
class Label;
}  // namespace glimmer::inline platform

namespace glimmer::features {

/// The offer's decoration for each of the twelve types, and what every type shows.
class CampaignPlaceHolder final : public Component {
public:
    /// In the order of `CampaignTypes`.
    std::array<Ref<SceneObject>, 12> groups;
    std::vector<Ref<SceneObject>> remainingObjects;

    void CloseAllObjects();
    void ActivateRemainingObjects();
    void ActivateGroup(economy::CampaignTypes type);
};

/// The campaign's offer: its hero, what the bundle holds, the time left and the price before and after the discount.
class CampaignPopup final : public ui::PopupEnums {
public:
    Widget Layout();

    void OnCreate() override;
    void OnEnable() override;

private:
    void SetPopup();
    void SetPriceTexts(const std::string& productId);
    void SetHeader();
    void SetHero();
    void SetGifts();
    void ShowGift(Ref<SceneObject>& object, Ref<Label>& count, std::string_view text);

    std::optional<economy::Campaign> currentCampaign;

    Ref<Label> headerText, timerText, discountText, topBuyButtonText, badgeText;
    Ref<Image> badgeMainImage;
    Ref<Button> buyButton;
    Ref<SceneObject> giftGroupParent, animalsGroupParent, topGiftGroupParent, discountGroup;
    Ref<SceneObject> giftStar, giftFireBall, giftColorBall, giftUnlimitedLife, giftAimBoost, giftExtraSwitch,
        giftUnlimitedAimBoost, giftUnlimitedExtraSwitch, giftNoAds;
    Ref<Label> starCountText, fireBallCountText, colorBallCountText, unlimitedLifeCountText, aimBoostCountText,
        extraSwitchCountText, unlimitedAimBoostCountText, unlimitedExtraSwitchCountText;
    Ref<SceneObject> chickObj, roosterObj, cowObj, bullObj, donkeySheepObj, RakeObj;
    Ref<SceneObject> smallTopShinyGift, mediumTopShinyGift, largeTopShinyGift, xLargeTopShinyGift, xxLargeTopShinyGift,
        ekstraTopShinyGift;
    Ref<CampaignPlaceHolder> placeHolder;
};

}  // namespace glimmer::features
