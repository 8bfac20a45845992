#pragma once

#include "economy/gifts/gift_class.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::claim {

/// The map chest's older claim popup, whose flight credits the gifts as they land.
class ChestGift final : public ui::PopupEnums {
public:
    static inline int chestnumber = 0;

    /// Has an `Animator` with the trigger "Close".
    Ref<SceneObject> Chest;
    Ref<SceneObject> chestOpenButton, chestClaimButton;
    int stars = 0, infiniteLifes = 1, fireBall = 0, colorBall = 0, fiveBalls = 0, aim = 0, extraSwitch = 0;
    economy::GiftClassList InOutGifts;

    void OpenChestGift(int chest, int randomGiftNumber);
    void Open() {}
    void Claim() { StartRoutine(PlayClaim()); }
    /// Both close the chest's info popup.
    void Continue();
    void QuitButton() { Continue(); }
    /// For testers: takes the last claim back.
    void ChestTest();

    void OnEnable() override;
    void OnDeviceBack() override {}

private:
    Routine PlayClaim();
};

}  // namespace glimmer::claim
