/*
 * Awaits its steps in turn, so that the camera is in place before the clouds open and the pan is
 * over before ComplateEvent. A missing span or loading controller only skips its own steps.
 */
#include "shooting/camera/loading_clouds_sequence_element.h"

#include "shooting/camera/game_start_camera_span.h"
#include "ui/scenes/loading_object_controller.h"

namespace glimmer::shooting {

void LoadingCloudsSequenceElement::OnCreate() {
    OnElementStart.Subscribe(this, [this] { StartRoutine(OpenClouds()); });
}

Routine LoadingCloudsSequenceElement::OpenClouds() {
    const auto span = GameStartCameraSpan::Instance;
    if (span) co_await span->CameraStartPositionSet();
    if (ui::LoadingObjectController::Instance) co_await ui::LoadingObjectController::Instance->OpenClouds();
    if (span) co_await span->CameraSpanCor();
    ComplateEvent();
}

}  // namespace glimmer::shooting
