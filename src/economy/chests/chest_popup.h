#pragma once

#include "economy/gifts/gift_class.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::claim {
class GenericChestOpen;
}

namespace glimmer::economy {

/// Opens an earned map chest, doubles it for an ad, and pays it out.
class ChestPopup final : public ui::PopupEnums {
public:
    static inline Ref<ChestPopup> Instance;

    Widget Layout();

    /// `chest` is its place in the series; `randomGiftNumber` is the economy's set.
    void SetMapChestGifts(int chest, int randomGiftNumber);

    void OnCreate() override;
    void OnDeviceBack() override {}

private:
    void Open();
    void OfferDouble();
    void Double();
    void Claim();
    void ReportGifts() const;

    Ref<Button> chestOpenButton, chestClaimButton, rewardedAd;
    Ref<claim::GenericChestOpen> genericChestOpen;
    /// A copy, so that doubling changes this chest only.
    GiftClassList inOutGifts;
    int chestNumber = 0;
};

/// Names the level that earns the chest.
class ChestInfoPopup final : public ui::PopupEnums {
public:
    Widget Layout();
};

}  // namespace glimmer::economy
