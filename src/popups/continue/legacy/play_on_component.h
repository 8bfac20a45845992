#pragma once

#include <vector>

#include "platform/widgets/label.h"
#include "platform/widgets/widget.h"

namespace glimmer::popups {

/// The oldest form of the continue bar, a component rather than a popup, with the coin count beside it and a
/// rewarded continue of three moves that its own daily count allows. Nothing places it.
class PlayOn final : public Component {
public:
    static constexpr int RewardedMoves = 3;
    static constexpr float ZoomSeconds = 5;

    /// The bar, hidden, with its coin count.
    static Widget Make();

    Ref<Label> playOnCostNoRewarded, playOnCostRewarded, coins;
    Ref<SceneObject> noRewardedPlayOn, rewardedPlayOn, FreeButton, PayButton, FreeButtonRewarded, PayButtonRewarded,
        coinBar;
    std::vector<Ref<SceneObject>> AllButtons;

    void OnEnable() override;
    /// Whether today's rewarded continues by the network clock's UTC date aren't used up.
    static bool RewardedVideoCheck();
    void ShowRewarded();
    void CloseBar();

private:
    void RewardedActions();
};

}  // namespace glimmer::popups
