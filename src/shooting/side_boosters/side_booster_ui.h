#pragma once

#include "gameplay/balls/ball_color.h"
#include "platform/widgets/widget.h"

namespace glimmer::shooting {

class SideBooster;

/// A side booster's meter and button. Full, a tap sends it to the launcher; otherwise a tap offers to fill it.
class SideBoosterUI final : public Component {
public:
    /// By the plain colour that fills it.
    explicit SideBoosterUI(gameplay::BallColor color) : color(color) {}

    Widget Layout();
    /// Shows it if the level has this booster.
    void Initialize();
    void TryUseSideBooster();

private:
    SideBooster& Booster() const;
    void SetUpVisuals();
    void OpenSideBoosterTutorial();
    void CloseSideBoosterTutorial();
    void SetIsUsedToFalse(gameplay::BallColor thrown);

    gameplay::BallColor color;
    Ref<Image> fillBar;
    Ref<SceneObject> canUsableParticle, plusIcon, tutorialObject;
    bool isTutorialActive = true;
    /// It is part of the ball in the launcher.
    bool isUsed = false;
};

}  // namespace glimmer::shooting
