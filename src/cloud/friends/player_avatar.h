#pragma once

#include <vector>

#include "platform/runtime/component.h"
#include "platform/widgets/image.h"

namespace glimmer::cloud {

/// The player's own picture on the map: the Facebook profile picture when logged in, else the character; a golden
/// frame with the paid battle pass; and the crown of the win streak.
class PlayerAvatar final : public Component {
public:
    Ref<Image> fbImage;
    Ref<SceneObject> imageRooster, imageAvatar;
    Ref<SceneObject> defaultFrame, goldenFrame;
    /// For crowns 2, 3 and 4 or more.
    std::vector<Ref<SceneObject>> crownImages;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowPicture();

private:
    void RefreshImage();
    void RefreshFrame();
};

}  // namespace glimmer::cloud
