/*
 * Animates the main camera's orthographic size between a reference size and that size plus an
 * amount picked by the screen's shape. StartZoomCamera keeps the zoom level in a static, replaces
 * the running routine and leaves the rest to Zoom, which raises OnZoomFinished if it is not
 * stopped before its end. A resize rescales the reference size, not the camera, so a later zoom
 * aims at the new value.
 */
#include "shooting/camera/camera_zoom_manager.h"

#include "platform/graphics/camera.h"
#include "platform/graphics/screen.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

namespace glimmer::shooting {
namespace {

struct ZoomForShape {
    /// Height over width.
    float leastRatio, amount;
};

constexpr ZoomForShape ZoomAmounts[] = {{1.6f, 2}, {1.5f, 1.3f}, {1.4f, 0.9f}, {0.7f, 0.5f}};
constexpr float FirstAcceleration = 0.2f;

}  // namespace

void CameraZoomManager::OnEnable() {
    if (!ClaimSlot(Instance)) return Object().Destroy();
    CalculateScreen();
    SetCameraReferenceSize();
    Log::Info("Camera orthographicSize: {}", CameraStartOrtographicSize);
    Screen::Resized.Subscribe(this, &CameraZoomManager::Refit);
}

void CameraZoomManager::OnDisable() {
    Screen::Resized.Unsubscribe(this);
}

void CameraZoomManager::Refit() {
    // The reference size grows with the view, so that zooming back in returns to what the new shape shows.
    const float height = Screen::CanvasSize().y;
    // Zero means that no reference has been taken yet. If the canvas grows from 1000 to 1200, a
    // reference of 5 becomes 6.
    if (fittedCanvasHeight > 0) CameraStartOrtographicSize *= height / fittedCanvasHeight;
    fittedCanvasHeight = height;
    CalculateScreen();
}

void CameraZoomManager::CalculateScreen() {
    const float ratio = static_cast<float>(Screen::Height()) / static_cast<float>(Screen::Width());
    for (const ZoomForShape& row : ZoomAmounts) {
        if (ratio < row.leastRatio) continue;
        cameraZoomAmount = row.amount;
        break;
    }
    Log::Info("Camera CalculateScreen: {}", cameraZoomAmount);
}

void CameraZoomManager::SetCameraReferenceSize() {
    CameraStartOrtographicSize = Camera::Main()->OrthographicSize();
    fittedCanvasHeight = Screen::CanvasSize().y;
}

void CameraZoomManager::StartZoomCamera(float actionTime, bool zoomIn) {
    Log::Info("Camera StartZoomCamera zoomIn: {}", zoomIn ? "True" : "False");
    const int level = ZoomInOut + (zoomIn ? 1 : -1);
    // At -1 a further zoom out would give -2, so the call is dropped before it can stop a zoom
    // that is still running.
    if (std::abs(level) > 1) return;
    ZoomInOut = level;
    StopZoomCamera();
    ZoomCameraCorHolder = StartRoutine(Zoom(actionTime, zoomIn));
}

void CameraZoomManager::StopZoomCamera() {
    Log::Info("Camera StopZoomCamera ");
    ZoomCameraCorHolder.Stop();
}

Routine CameraZoomManager::Zoom(float actionTime, bool zoomIn) {
    const Ref<Camera> camera = Camera::Main();
    const float start = camera->OrthographicSize();
    const float end = CameraStartOrtographicSize + (zoomIn ? 0 : cameraZoomAmount);
    Log::Info("Camera zoomEndSize{}: {}", zoomIn ? " 2" : "", end);
    float time = 0, speed = 1, acceleration = FirstAcceleration;
    // `time` runs ahead of the clock: at 60 frames a second `speed` rises from 1 to about 1.22 in
    // the first frame and 1.45 in the second. An `actionTime` of 0 skips the loop, so nothing is
    // divided by it.
    while (!Approximately(camera->OrthographicSize(), end) && time < actionTime) {
        camera->SetOrthographicSize(Lerp(start, end, time / actionTime));
        acceleration += Time::Delta();
        speed += acceleration;
        time += Time::Delta() * speed;
        co_await WaitFor::EndOfFrame();
    }
    // The loop can run out of time short of the goal, so the exact size is set here.
    camera->SetOrthographicSize(end);
    Log::Info("Camera Zoom Stop");
    OnZoomFinished.Raise();
}

}  // namespace glimmer::shooting
