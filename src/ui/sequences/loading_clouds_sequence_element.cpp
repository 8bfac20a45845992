#include "ui/sequences/loading_clouds_sequence_element.h"

#include "ui/scenes/loading_object_controller.h"

namespace glimmer::ui {

void LoadingCloudsSequenceElement::OnCreate() {
    OnElementStart.Subscribe(this, [this] { StartRoutine(OpenClouds()); });
}

Routine LoadingCloudsSequenceElement::OpenClouds() {
    if (LoadingObjectController::Instance) co_await LoadingObjectController::Instance->OpenClouds();
    ComplateEvent();
}

}  // namespace glimmer::ui
