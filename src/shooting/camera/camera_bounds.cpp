/*
 * Logs the four offsets with the camera's name and position, so MainCamera must be set before the
 * call.
 */
#include "shooting/camera/camera_bounds.h"

#include "platform/runtime/log.h"

namespace glimmer::shooting {

void CameraBounds::DebugValues() const {
    const Vec2 position = MainCamera->Position();
    Log::Error("X1 : {}, X2 : {}, Y1 : {}, Y2 : {}, Camera : {}, CameraPos : ({}, {})", X1, X2, Y1, Y2,
               MainCamera->name, position.x, position.y);
}

}  // namespace glimmer::shooting
