#pragma once

#include <vector>

#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "popups/level/play_popup_base.h"

namespace glimmer::popups {

/// The older first offer to play on: a bar under the field, with a free or paid continue and a rewarded one of three
/// moves, once a level and a few times a day. The lose step opens the lottery offer now, so no flow opens it.
class BarPlayOnPopup final : public PlayPopupBase {
public:
    static constexpr int RewardedMoves = 3;
    static constexpr float ZoomSeconds = 5;

    Widget Layout();

    void OnEnable() override;
    void OnDestroy() override;
    void OnDeviceBack() override { ContinueToPlayOnPopup(); }
    void PlayGame() override;

    /// The bar's close, which runs on the level's own manager so that it outlives the bar.
    RoutineHandle CloseBar(bool isRewardedShowed);
    void ButtonLockAndUnlock(bool status);
    void ShowRewarded();
    void ContinueToPlayOnPopup();
    void SetPlayOnPrice();
    void BattlePassPopoverControl();

    // The daily allowance of rewarded continues, which the lottery offer spends from too.
    static bool RewardedVideoCheck();
    static bool IsTheSameDay();
    static void UpdatePlayOnCounter();

    Ref<Label> playOnCostNoRewarded, playOnCostRewarded, playOnText, PlayOnCount;
    Ref<SceneObject> noRewardedPlayOn, rewardedPlayOn, FreeButton, PayButton, FreeButtonRewarded, PayButtonRewarded,
        rewardedButton, BattlePassActivatePopover;
    std::vector<Ref<Button>> closeButtons;
    std::vector<Ref<SceneObject>> AllButtons;
    bool _keepButtonEnabled = true;
    int playOnCost = 0;

private:
    void RewardedActions();

    bool closersWired = false;
};

/// The bar in the game scene, and its close button, which closes it and then offers the continue popup. Once.
void RegisterContinueBar();

}  // namespace glimmer::popups
