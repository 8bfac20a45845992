#pragma once

#include "economy/chests/chest_manager.h"
#include "economy/gifts/gift_class.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::claim {

class GenericChestOpen;

/// Opens an earned map chest, doubles it for an ad, and pays it out.
class ChestPopup final : public ui::PopupEnums, public economy::ChestClaimContent {
public:
    static inline Ref<ChestPopup> Instance;

    Widget Layout();

    void SetMapChestGifts(int chest, int randomGiftNumber) override;

    void OnCreate() override;
    void OnDeviceBack() override {}

private:
    void Open();
    void OfferDouble();
    void Double();
    void Claim();
    void ReportGifts() const;

    Ref<Button> chestOpenButton, chestClaimButton, rewardedAd;
    Ref<GenericChestOpen> genericChestOpen;
    /// A copy, so that doubling changes this chest only.
    economy::GiftClassList inOutGifts;
    int chestNumber = 0;
};

}  // namespace glimmer::claim
