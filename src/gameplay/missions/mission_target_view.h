#pragma once

#include "platform/runtime/component.h"

namespace glimmer::inline platform {
class Figure;
class Image;
class Label;
}  // namespace glimmer::inline platform

namespace glimmer::gameplay {

/// Shows the mission in the top bar: its count in `text`, and in place of `icon` a picture that idles and cheers.
class MissionTargetView : public Component {
public:
    /// `size` is the picture's width in canvas units.
    MissionTargetView(Image& icon, Label& text, float size = 116);

    void OnStart() override;

private:
    void ShowPicture();
    void ShowText();
    void Cheer();
    Routine PlayCheer();

    Ref<Image> icon;
    Ref<Label> text;
    float size;
    Ref<Figure> figure;
    RoutineHandle cheering;
};

}  // namespace glimmer::gameplay
