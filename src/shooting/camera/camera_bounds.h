#pragma once

#include "platform/runtime/component.h"

namespace glimmer::shooting {

/// What a camera sees, as offsets from it, so that it follows a move but not a zoom.
struct CameraBounds {
    float X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
    Ref<SceneObject> MainCamera;

    Rect InWorld() const { return {MainCamera->Position() + Vec2(X1, Y1), MainCamera->Position() + Vec2(X2, Y2)}; }
    bool IsInBounds(Vec2 point) const { return InWorld().Contains(point); }
    bool IsInBoundsVertical(Vec2 point) const { return IsInBounds({MainCamera->Position().x, point.y}); }
    void DebugValues() const;
};

}  // namespace glimmer::shooting
