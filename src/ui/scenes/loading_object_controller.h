#pragma once

#include "platform/runtime/component.h"

namespace glimmer::inline platform {
class Animator;
class Label;
}  // namespace glimmer::inline platform

namespace glimmer::ui {

/// The cloud curtain. It opens by itself after a load, except in a level, whose opening sequence calls `OpenClouds`.
class LoadingObjectController final : public Component {
public:
    static inline Ref<LoadingObjectController> Instance;

    Ref<SceneObject> cloudsObject;
    Ref<Animator> cloudAnimator;
    /// Clip names. Closing waits the length of the first, and opening that of the second.
    std::string openingCloudsAnimation, closeingCloudsAnimation;
    /// These two are optional. The second is shown in place of the clouds while a login loads.
    Ref<Label> levelText;
    Ref<SceneObject> onSceneLoadingObject;
    /// Without it the curtain hides for good a second after it is enabled.
    bool cancelDestroy = true;

    RoutineHandle OpenClouds();
    void SceneLoading();
    void OnSceneLoaded();
    void OpenOnSceneLoadingObject();
    void CloseOnSceneLoadingObject();
    /// Closing, closed or opening.
    bool IsBusy() const { return isBusy; }

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    Routine Closing();
    Routine Opening();
    void CheckLevelLoadingText();

    float openingAnimationLength = 0, closeingAnimationLength = 0;
    bool isBusy = false;
};

}  // namespace glimmer::ui
