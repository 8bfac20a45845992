#pragma once

#include <vector>

#include "ui/popup_stack/popup_enums.h"

namespace glimmer::inline platform {
class Animator;
}

namespace glimmer::features {

/// An older claim screen of the endless treasure, kept for its role: a chest and the cells of its rewards. It only
/// holds its parts; nothing fills them, and the treasure's popup claims by itself. The back key closes it.
class EndlessClaimScreenReferences final : public ui::PopupEnums {
public:
    /// One cell per place of a package.
    static constexpr int Cells = 3;

    Ref<Label> ClaimText;
    Ref<SceneObject> ChestClaim, RewardsParent;
    std::vector<Ref<SceneObject>> Rewards, Amounts, Timed;
    std::vector<Ref<Image>> RewardImg, InfintySign;
    std::vector<Ref<Label>> RewardTxt;
    Ref<Button> TapToClaimScreenBtn;
    Ref<Animator> ChestAnimator;

    Widget Layout();
};

}  // namespace glimmer::features
