#pragma once

#include <vector>

#include "platform/animation/tween.h"
#include "platform/widgets/widget.h"

namespace glimmer::popups {

class menucomptuto;
class RewardedGameWinManager;

/// One field of the multiplier's track.
class RewardedStarCount final : public Component {
public:
    explicit RewardedStarCount(int starCount) : starCount(starCount) {}

    int starCount;
};

/// Swings over the track once the celebration is over, and takes the value of the field that it points at.
class RewardedArrow final : public Component {
public:
    explicit RewardedArrow(RewardedGameWinManager* rewardedManager);

    int rewardedStarCount = 0;

    void ArrowMovement();
    void StopArrowMovement() { Tween::KillAll(Object()); }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Ref<RewardedGameWinManager> rewardedManager;
};

/// The level-complete popup's other layout: extra coins for an ad, as many as the arrow points at.
class RewardedGameWinManager final : public Component {
public:
    explicit RewardedGameWinManager(menucomptuto* popup);

    std::vector<Ref<RewardedStarCount>> rewardedStarContainerList;
    Ref<RewardedArrow> rewardedArrow;
    /// The popup shows them when the celebration is over.
    Ref<SceneObject> buttons;

    Widget Layout();

    void SetRewardButtonText(int extra);
    void EnableRewardButton() { SetButtonsEnabled(true); }
    void DisableButtons() { SetButtonsEnabled(false); }
    void RewardComplete();
    Routine NoThanksComplete();

    void OnCreate() override { DisableButtons(); }
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    Widget Track();
    void SetButtonsEnabled(bool enabled);

    Ref<menucomptuto> popup;
    Ref<Label> rewardButtonText;
    Ref<Button> rewardButton, noThanksButton;
};

}  // namespace glimmer::popups
