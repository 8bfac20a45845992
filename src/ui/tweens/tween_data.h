#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/tween.h"
#include "platform/runtime/component.h"

namespace glimmer::ui {

/// One step of an animation, as data.
struct TweenData {
    enum class TweenType { Move, Rotate, Scale, Color, Fade, Jump };
    /// `Absolute` and `Offset` are anchored positions; `Target` flies to `targetTransform`.
    enum class MoveType { Absolute, Offset, Target };
    /// What a colour or fade acts on. `Group` fades the object with all under it.
    enum class VisualType { Image, Sprite, TMP, Group };

    Ref<SceneObject> objectToTween;
    TweenType tweenType = TweenType::Move;
    MoveType moveType = MoveType::Absolute;
    /// A position or a scale; for a rotation, z is the degrees.
    struct {
        float x = 0, y = 0, z = 0;
    } targetVector;
    Ref<SceneObject> targetTransform;
    /// The least and the greatest height.
    Vec2 jumpPowerRange;
    VisualType targetVisual = VisualType::Image;
    Color targetColor;
    float alpha = 0;
    bool useCurve = false;
    Ease ease = Ease::OutQuad;
    Curve curve;
    float duration = 1;
    /// With the step before, or else at `insertPoint` seconds, or else after everything so far.
    bool join = false, insert = false;
    float insertPoint = 0;
    /// Called each time the step completes.
    std::function<void()> callback;

    /// `target`, if given, stands in for `objectToTween`. Empty if there is nothing of the kind to animate.
    Tween GetTween(SceneObject* target = nullptr) const;
};

struct TweenDataList {
    std::string name;
    std::vector<TweenData> TweenDatas;

    /// Paused, and kept after its end so that it can be restarted. It goes with `owner`.
    Tween BuildSequence(const Tracked& owner, SceneObject* target = nullptr) const;
};

}  // namespace glimmer::ui
