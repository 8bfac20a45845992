#pragma once

#include "platform/runtime/component.h"

namespace glimmer::ui {

/// Shown while the map is frozen; an upward swipe frees it.
class MapDraggingHandler final : public Component {
public:
    /// Of this frame. The delta is in pixels.
    Vec2 SwipeDelta() const { return swipeDelta; }
    bool SwipeUp() const { return swipeUp; }
    bool Tap() const { return tap; }

    void Update() override;

private:
    Vec2 start, swipeDelta;
    bool tap = false, swipeUp = false, isDragging = false;
};

}  // namespace glimmer::ui
