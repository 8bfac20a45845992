#pragma once

#include <functional>

#include "platform/widgets/widget.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::economy {

/// The lives popup: a refill for coins once the lives are gone, or some for a video. It closes when none is missing.
class LiveRewarded final : public ui::PopupEnums {
public:
    /// The battle pass's offer under the pass note, and whether it is due now; filled by the pass, which the economy
    /// can't reach. Unset, the popup shows neither.
    static inline std::function<Widget()> PassOffer;
    static inline std::function<bool()> PassOfferDue;

    Widget Layout();

    /// The video button.
    void CloseGiveRewarded();
    /// Once the video has been watched.
    Routine RewardedActions();
    void OnPopupClose();

    void OnEnable() override;
    void OnDisable() override;
    void OnCloseButton() override;

private:
    void Refresh();
    void SetTextsAndDisplay();
    void PopupCloseControl();
    void BattlePassPopoverControl();
    Routine BuyLife();
    void SetBusy(bool busy);

    Ref<Button> buylife, video;
    Ref<Label> starprice, nextTimeCount, videoAmountText, lifeAmountText;
    Ref<SceneObject> Next, refillNote, BattlePassActivatePopover;
    /// While hearts fly.
    bool isBusy = false;
};

}  // namespace glimmer::economy
