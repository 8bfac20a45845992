#pragma once

#include "platform/runtime/component.h"

namespace glimmer::ui {

/// The bank of cloud that hides the map above the first locked level.
class LevelUnlockCloud final : public Component {
public:
    static constexpr Vec2 OffScreen{-10000, 10000};
    /// The one that is enabled.
    static inline Ref<LevelUnlockCloud> Instance;

    /// The cloud, and its parent while it is parked.
    Ref<SceneObject> rect, canvas;
    float cloudOffsetY = 700;

    static LevelUnlockCloud& AddTo(SceneObject& canvas);

    /// Stays where it is if the map has no button for the first locked level now.
    void Show();
    void Hide();
    void ToggleMapSlideUp(bool canSlideUp);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace glimmer::ui
