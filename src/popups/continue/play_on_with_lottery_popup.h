#pragma once

#include "economy/gifts/gift_type.h"
#include "platform/widgets/widget.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::popups {

/// Shows the lottery's prizes in turn, on the image of its object.
class GiftCycler final : public Component {
public:
    void StartCycle();
    void StopCycle() { StopAllRoutines(); }
    void OnEnable() override { StartCycle(); }

private:
    Routine Cycle(std::vector<economy::GiftType> gifts);

    std::size_t listIndex = 0;
};

/// The first offer when the moves run out: five more, free or for coins, or a spin of the lottery.
class PlayOnWithLotteryPopup final : public ui::PopupEnums {
public:
    Widget Layout();
    void PlayGame() override;
    void OpenLotteryPopup();
    void ContinueToPlayOnPopup();

    void OnEnable() override;
    void OnCloseButton() override { ContinueToPlayOnPopup(); }
    void OnDeviceBack() override { ContinueToPlayOnPopup(); }

private:
    Widget LotteryButton();
    void SetPlayOnPrice();
    void LotteryButtonSetup();
    void RewardedActions();
    void ShowRewardFail();

    Ref<SceneObject> lotteryButton, playOnButton, freePlayOnButton, lotteryAdLook, lotteryCostGroup;
    Ref<Label> playOnText, playOnCostText, lotteryCostText;
    std::vector<Ref<SceneObject>> playOnRewards;
    int playOnCost = 0, lotteryCost = 0;
    bool isLeaving = false;
};

}  // namespace glimmer::popups
