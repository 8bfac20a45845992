#pragma once

#include "platform/runtime/component.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::gameplay {

/// The canvas on which each level puts its score display. It outlives the level, and is hidden outside one.
class CanvasScoreManager : public Component {
public:
    /// Empty until a level has been played.
    static inline Ref<CanvasScoreManager> Instance;

    void ActivateCanvas() { Object().SetActive(true); }
    void DeactivateCanvas() { Object().SetActive(false); }

    void OnCreate() override {
        if (ClaimSlot(Instance)) {
            Object().KeepAcrossScenes();
            ui::SceneController::OnLevelScoreShown.Subscribe(
                this, [this](bool shown) { shown ? ActivateCanvas() : DeactivateCanvas(); });
        } else {
            Object().Destroy();
        }
    }
};

}  // namespace glimmer::gameplay
