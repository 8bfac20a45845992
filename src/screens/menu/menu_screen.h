#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/task.h"

namespace glimmer::ui {

/// The title screen. The back key asks whether to exit.
class MenuScreen final : public Component {
public:
    /// Adds the screen, with its busy indicator and its Play button, to the menu scene.
    static void AddTo(SceneObject& root);
    static Task<> Preload();

    void OnEnable() override;
    void OnDisable() override;

private:
    void AskToExit();
};

}  // namespace glimmer::ui
