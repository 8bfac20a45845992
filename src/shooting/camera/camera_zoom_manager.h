#pragma once

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::shooting {

/// Steps back from the field while a bar offers to go on.
class CameraZoomManager final : public Component {
public:
    static inline Ref<CameraZoomManager> Instance;
    /// From -1 (out) to 1. It outlasts the level.
    static inline int ZoomInOut = 0;

    /// What zooming out adds to half the visible height.
    float cameraZoomAmount = 2;
    Event<> OnZoomFinished;

    void OnEnable() override;
    void OnDisable() override;
    /// The zoom speeds up as it goes, and ends well before `actionTime` seconds.
    void StartZoomCamera(float actionTime, bool zoomIn);
    void StopZoomCamera();
    void SetCameraReferenceSize();
    void CalculateScreen();

private:
    Routine Zoom(float actionTime, bool zoomIn);
    void Refit();

    float CameraStartOrtographicSize = 0;
    /// Of the screen that the reference size was taken at.
    float fittedCanvasHeight = 0;
    RoutineHandle ZoomCameraCorHolder;
};

}  // namespace glimmer::shooting
