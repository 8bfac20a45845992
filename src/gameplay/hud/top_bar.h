#pragma once

#include "platform/widgets/widget.h"

namespace glimmer::inline platform {
class Button;
class Image;
}  // namespace glimmer::inline platform

namespace glimmer::gameplay {

/// The bar above the field: the goal, the level's number and the settings button. `ScoreDisplay` lies over it.
class TopBar : public Component {
public:
    Ref<Button> settingsButton;

    /// Lays the bar out on a canvas.
    static TopBar& AddTo(SceneObject& canvas);

    /// After the level has been read.
    void OnStart() override;

private:
    Widget Layout();
    void CatchGoalPiece();

    Ref<Image> plate, hardMark;
    Ref<Label> title;
    Ref<SceneObject> goal;
};

}  // namespace glimmer::gameplay
