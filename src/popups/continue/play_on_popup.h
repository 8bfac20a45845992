#pragma once

#include "platform/widgets/widget.h"
#include "popups/level/play_popup_base.h"
#include "ui/kit/theme.h"

namespace glimmer::popups {

/// The last offer to play on, which shows what giving up would lose. Closing it with no moves left is game over.
class PlayOnPopup final : public PlayPopupBase {
public:
    explicit PlayOnPopup(ui::Theme theme) : theme(theme) {}

    Widget Layout();
    void PlayGame() override;
    /// The ad pays coins, and the popup stays.
    void ShowRewarded();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BattlePassPopoverControl();
    Widget Stakes();
    void SetPlayOnPrice();
    void ShowStakes();
    void RewardedActions();
    Routine PlayRewardedClaimAnimations();
    void ReleaseCounters();

    ui::Theme theme;
    Ref<SceneObject> FreeButton, PayButton, RewardedButton, BattlePassActivatePopover;
    Ref<SceneObject> LifeSprite, StarSprite, eventSprite, piggyBankSprite, battlePassSprite;
    Ref<Image> Crown;
    Ref<Label> playOnCostRewarded;
    std::vector<Ref<SceneObject>> playOnRewards;
    int playOnCost = 0;
    bool isPlayonClicked = false, holdsCounters = false;
};

}  // namespace glimmer::popups
