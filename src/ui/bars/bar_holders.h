#pragma once

#include "platform/runtime/component.h"

namespace glimmer::inline platform {
class Image;
class Label;
}  // namespace glimmer::inline platform

namespace glimmer::shooting {
class InGameBoostIcon;
class InGameRewardedBombButton;
}  // namespace glimmer::shooting

namespace glimmer::ui {

/// The parts of a level's top bar; whoever lays the bar out binds them. A second holder destroys its object.
class TopBarReferenceHolder final : public Component {
public:
    static inline Ref<TopBarReferenceHolder> Instance;

    Ref<SceneObject> barMiddle, missionTargetgroup, scoreGroup, progressBar;
    Ref<Image> targetIcon;
    Ref<Label> targetText;

    void OnCreate() override;
    void OnStart() override;
};

/// The same for the bottom bar.
class BottomBarReferenceHolder final : public Component {
public:
    static inline Ref<BottomBarReferenceHolder> Instance;

    Ref<shooting::InGameBoostIcon> ColorBallBoost, FireBallBoost, ExtraFiveBallBoost;
    Ref<shooting::InGameRewardedBombButton> RewardedBombBoost;
    Ref<SceneObject> ColorBallBossTutorial, FireBallBoostTutorial, Mask;

    void OnCreate() override;
};

}  // namespace glimmer::ui
