#pragma once

#include "economy/comeback/gift_set_popup.h"

namespace glimmer::economy {

class WelcomeBackGiftPopup final : public GiftSetPopup {
public:
    Widget Layout();

    void ClaimWelcomeBackGifts() { Claim(); }

    void OnDeviceBack() override { Claim(); }

private:
    void OnCredited() override;
};

/// Left unclaimed, by the back key, it comes again.
class UpdateGiftPopup final : public GiftSetPopup {
public:
    Widget Layout();

    void ClaimUpdateGifts() { Claim(); }

    void OnDeviceBack() override;

private:
    void OnCredited() override;
};

}  // namespace glimmer::economy
