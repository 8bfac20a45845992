#pragma once

#include "platform/widgets/widget.h"

namespace glimmer::ui {
class ProgressView;
}

namespace glimmer::features {

/// The bank on the map, and how full it is.
class PiggyMapButton final : public Component {
public:
    static Widget Face();

    void UpdateProgressBar() { UpdateProgressBarrWithDowngrade(0); }
    /// Leaves out the stars that have yet to fly in.
    void UpdateProgressBarrWithDowngrade(int pending);

    void OnEnable() override;
    void OnDisable() override;

private:
    Widget Layout();

    Ref<Image> body;
    Ref<ui::ProgressView> progressBar;
    Ref<SceneObject> claimReadyParticles;
    /// What the current bank wears; the back wing would stand in front of the body, so it has none.
    Ref<SceneObject> wing, glasses, badge;
};

/// Keeps the first label under it at the time that the banks have left.
class PiggyTimer final : public Component {
public:
    void UpdateTimer();

    void OnEnable() override { StartRoutine(CountDown()); }

private:
    Routine CountDown();
};

}  // namespace glimmer::features
