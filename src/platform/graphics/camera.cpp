/*
 * Keeps the enabled cameras in the order they were enabled and works out from the last one which
 * part of the world is seen; disabling it hands the view back to the one before.
 */
#include "platform/graphics/camera.h"

#include "platform/graphics/screen.h"

namespace glimmer::inline platform {
namespace {

std::vector<Ref<Camera>> enabledCameras;

Vec2 UnzoomedSize() {
    return Screen::CanvasSize() / CanvasUnitsPerWorldUnit;
}

}  // namespace

View View::Current() {
    const Ref<Camera> camera = Camera::Main();
    return {camera ? camera->VisibleRect() : Rect::Around({}, UnzoomedSize())};
}

float View::PixelsPerUnit() const {
    return static_cast<float>(Screen::Height()) / world.Size().y;
}

Ref<Camera> Camera::Main() {
    return enabledCameras.empty() ? nullptr : enabledCameras.back();
}

float Camera::OrthographicSize() const {
    return UnzoomedSize().y * viewScale / 2;
}

void Camera::SetOrthographicSize(float halfHeight) {
    // The inverse of `OrthographicSize`: where 19.2 units are seen unzoomed, a half height of 4.8
    // gives 2 * 4.8 / 19.2 = 0.5.
    viewScale = 2 * halfHeight / UnzoomedSize().y;
}

Rect Camera::VisibleRect() const {
    return Rect::Around(Object().Position(), UnzoomedSize() * viewScale);
}

void Camera::OnEnable() {
    enabledCameras.emplace_back(this);
}

void Camera::OnDisable() {
    // Also sweeps out references that have gone empty.
    std::erase_if(enabledCameras, [this](const Ref<Camera>& camera) { return !camera || camera.Get() == this; });
}

}  // namespace glimmer::inline platform
