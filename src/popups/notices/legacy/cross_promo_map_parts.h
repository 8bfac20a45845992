#pragma once

#include "platform/runtime/component.h"
#include "platform/widgets/pointer.h"

// Two map parts of the same family as the videos of other games, which a map may still carry.
namespace glimmer::popups {

/// Shows its cross a little after it is shown itself.
class LateOpen final : public Component {
public:
    static constexpr double Delay = 1.2;

    Ref<SceneObject> Cross, androidCross, iosCross;

    void OnEnable() override;
    void OnDisable() override;
};

/// A tap on it offers the levels to come, as the map's end does.
class LevelCrossPromo final : public Component, public PointerHandler {
public:
    void OnPointerClick(const PointerEvent&) override { Tap(); }
    void Tap();
};

}  // namespace glimmer::popups
