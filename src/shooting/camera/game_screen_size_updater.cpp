/*
 * On a screen at least twice as tall as it is wide, brings the camera's size up to at least 8 and
 * enlarges the backdrop.
 */
#include "shooting/camera/game_screen_size_updater.h"

#include "platform/graphics/camera.h"
#include "platform/graphics/screen.h"
#include "shooting/camera/camera_zoom_manager.h"

namespace glimmer::shooting {
namespace {

constexpr int TallAspect = 2;
constexpr float TallCameraSize = 8, TallBackdropScale = 1.2f;

}  // namespace

void GameScreenSizeUpdater::OnStart() {
    if (Screen::Height() >= TallAspect * Screen::Width()) {
        // Never closer than it stands, which would cut off the field's sides.
        Camera& camera = *Camera::Main();
        if (camera.OrthographicSize() < TallCameraSize) camera.SetOrthographicSize(TallCameraSize);
        if (Backgrounds) Backgrounds->SetLocalScale(TallBackdropScale);
    }
    // Comes last so that the reference includes the change above; otherwise zooming back in would
    // return to the smaller size.
    if (CameraZoomManager::Instance) CameraZoomManager::Instance->SetCameraReferenceSize();
}

}  // namespace glimmer::shooting
