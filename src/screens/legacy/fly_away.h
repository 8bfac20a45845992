#pragma once

#include "platform/runtime/component.h"

/// Movers that carry their object off and then remove it.
namespace glimmer::ui {

/// Dips, rises to the target, and rests there for as long again.
class SmoothMove1 final : public Component {
public:
    Vec2 targetPos;

    void OnStart() override { StartRoutine(Fly()); }

private:
    Routine Fly();
};

/// Plays its `Animator`'s clip beside the camera's "Change" object, then removes its parent.
class SmoothMove2 final : public Component {
public:
    void OnStart() override;
};

/// Lets the figure in its first child finish its clip, then flies it to the goal counter, shrinking.
class SmoothMoveForSkeleton final : public Component {
public:
    Vec2 targetPos;
    bool isPlaying = false;

    void OnStart() override { StartRoutine(Fly()); }

private:
    Routine Fly();
};

}  // namespace glimmer::ui
