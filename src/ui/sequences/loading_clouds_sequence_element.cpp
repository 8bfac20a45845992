/*
 * Plays a level's opening in a fixed order of camera placement, curtain and camera pan, and
 * reports completion only after the last, so the manager's next step waits for all three.
 */
#include "ui/sequences/loading_clouds_sequence_element.h"

#include "shooting/camera/game_start_camera_span.h"
#include "ui/scenes/loading_object_controller.h"

namespace glimmer::ui {

void LoadingCloudsSequenceElement::OnCreate() {
    OnElementStart.Subscribe(this, [this] { StartRoutine(OpenClouds()); });
}

Routine LoadingCloudsSequenceElement::OpenClouds() {
    const auto span = shooting::GameStartCameraSpan::Instance;
    if (span) co_await span->CameraStartPositionSet();
    if (LoadingObjectController::Instance) co_await LoadingObjectController::Instance->OpenClouds();
    if (span) co_await span->CameraSpanCor();
    ComplateEvent();
}

}  // namespace glimmer::ui
