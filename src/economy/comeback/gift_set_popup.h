#pragma once

#include "economy/gifts/gift_class.h"
#include "ui/buttons/button_roles.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::economy {

/// A popup that shows a set of gifts, hands it to the claim flow once, and closes when that has finished.
class GiftSetPopup : public ui::PopupEnums {
protected:
    struct Look {
        Caption title, greeting;
        Art portrait;
        ui::Buttons claimRole;
        /// What the testers' log calls it.
        std::string logTitle;
        /// Starts the error line for a kind that such a set shouldn't hold.
        std::string strayKindError;
    };

    Widget Present(GiftClassList set, const Look& look);
    void Claim();
    bool IsClaimed() const { return isClaimed; }
    /// Those with an amount.
    const std::vector<GiftClass>& Gifts() const { return gifts.giftClasses; }

    /// In the frame of the credit, and only if that succeeded: the place to record the claim.
    virtual void OnCredited() = 0;

private:
    Routine PlayClaim();

    GiftClassList gifts;
    std::string logTitle;
    Ref<SceneObject> dialog;
    bool isClaimed = false;
};

}  // namespace glimmer::economy
