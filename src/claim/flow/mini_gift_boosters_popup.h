#pragma once

#include <map>

#include "economy/config/products.h"
#include "platform/widgets/widget.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::claim {

class MiniGift;

/// What was won, and the button that claims it. `MiniGiftPopupsController` opens and drives it.
class MiniGiftBoostersPopup final : public ui::PopupEnums {
public:
    using Action = std::function<void()>;
    enum class Form { OneGift, ManyGifts };

    explicit MiniGiftBoostersPopup(Form form) : form(form) {}
    Widget Layout();

    /// Offers the doubling, if an ad is ready.
    void OpenRewardedButtons(bool state);
    void UpdateUI(const economy::InApp& inApp);
    /// Unlimited gifts are in minutes. The cells of other kinds stay as they are.
    void UpdateUI(const economy::GiftClassList& gifts);

    /// The lone claim button, the one beside the doubling offer, and the offer.
    void AddClaimButtonListener(Action action);
    void ClaimButtonListener(Action action);
    void Claim2XButtonListener(Action action);
    void ClaimButtonRemoveListener();

    /// Null for a kind that has no cell.
    SceneObject* GetGiftTransform(economy::GiftType type) const;
    void CloseGift(economy::GiftType type);

private:
    Widget Cells();
    void ShowGift(economy::GiftType type, int amount);
    void PopCellsIn();

    Form form;
    std::map<economy::GiftType, Ref<MiniGift>> miniGiftTypeDictionary;
    Ref<MiniGift> removeAdsGift;
    Ref<SceneObject> removeAdsGiftTarget, singleRemoveAdsGiftTarget, buttons;
    Ref<Button> claimButton, claimOnceButton, claimRewardedButton;
};

}  // namespace glimmer::claim
