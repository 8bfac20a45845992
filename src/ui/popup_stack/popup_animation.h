#pragma once

#include <optional>

#include "ui/tweens/tween_data.h"

namespace glimmer::ui {

/// A way in or out, shared by many popups and built anew for each play.
class PopupAnimation {
public:
    struct Pose {
        Vec2 offset;
        float scale = 1, alpha = 1;

        void Apply(SceneObject& object) const;
    };

    /// Without a start pose it goes on from wherever the popup is.
    explicit PopupAnimation(TweenDataList steps, std::optional<Pose> start = {})
        : tweenAnimation(std::move(steps)), start(start) {}

    /// Gives the seconds that it takes.
    float PlayAnimation(SceneObject& shown) const;
    Tween BuildAnimation(SceneObject& shown) const;
    /// Of the latest build; throws before the first.
    float GetDuration() const;
    /// Where every way in ends, in the world: where the layout put the popup, at its own size.
    static Affine RestingPlace(SceneObject& shown);

private:
    TweenDataList tweenAnimation;
    std::optional<Pose> start;
    mutable std::optional<float> duration;
};

}  // namespace glimmer::ui
