#pragma once

#include "platform/runtime/event.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::claim {
class GenericChestOpen;
}

namespace glimmer::features {

/// Breaks the bank at a tap, and pays its stars at the next. It is the one place that credits a claim, however it
/// was opened, so leaving before the second tap loses nothing: the bank stays full.
class PiggyClaimScreen final : public ui::PopupEnums {
public:
    /// After the screen has closed itself.
    static inline Event<> OnPiggyBankClaimFinished;

    Widget Layout();

    void ClaimPiggyGifts();

    void OnEnable() override;
    void OnDisable() override;
    /// Nothing is paid yet, and there is no way back.
    void OnDeviceBack() override {}

private:
    void Open();
    void OnGiftsSpread();
    void Claim();
    void OnClaimed();

    Ref<Button> backgroundButton;
    Ref<SceneObject> header;
    Ref<Label> claimText, descriptionText;
    Ref<claim::GenericChestOpen> genericChestOpen;
    bool paid = false;
};

}  // namespace glimmer::features
