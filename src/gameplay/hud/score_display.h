#pragma once

#include "platform/runtime/component.h"

namespace glimmer::gameplay {

/// Puts this level's total, score bar and stars on the score canvas, and takes them away with the level.
class ScoreDisplay : public Component {
public:
    /// After the score canvas and the top bar have been created.
    void OnCreate() override;
    void OnDestroy() override;

private:
    Ref<SceneObject> widgets;
};

}  // namespace glimmer::gameplay
