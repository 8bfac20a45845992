#pragma once

#include "shooting/camera/camera_bounds.h"

namespace glimmer::shooting {

/// Takes the camera up to action that is out of sight, and back. It only ever changes the height.
class GameCameraMovementManager final : public Component {
public:
    static inline Ref<GameCameraMovementManager> Instance;
    static constexpr Vec2 DefaultPos{0, 0};

    /// How far under the top bar a followed spot ends.
    float OvershootOffset = 0;
    float moveMaxSpeed = 13, moveMinSpeed = 0.5f;
    /// Blend rates, per second.
    float cameraSpeedAdjustmentSpeedUpCoEff = 1, cameraSpeedAdjustmentSlowDownCoEff = 1;
    /// Steps are a share of the remaining way, not a length.
    bool isMovingSmooth = false;

    void OnCreate() override { ClaimSlot(Instance); }
    void OnStart() override;

    /// The handle is empty if the position is in view.
    RoutineHandle CheckAndStartCameraMovementIfSuitable(Vec2 position);
    RoutineHandle StartCameraMoveToPos(Vec2 position);
    /// The handle is empty if the camera is there.
    RoutineHandle ReturnGameCamToDefaultPos();

    bool CheckIfGameMainCamOnDefaultPos() const;
    /// On the screen and not under the top bar, which `offset` raises.
    bool CheckIfGivenHeightIsInView(Vec2 position, float offset = 0) const;
    bool CheckIfGivenPositionInCameraBounds(Vec2 point) const { return CurrentCamBounds.IsInBoundsVertical(point); }
    /// The world height of the top bar's lower edge.
    float GetCameraBoundsTop() const { return MainCam().Position().y + DistanceToTopBar; }
    float GetDistanceToTopBar() const { return DistanceToTopBar; }
    SceneObject& MainCam() const { return *CurrentCamBounds.MainCamera; }

private:
    /// Outlasts an interrupted move, so that the next one takes over its speed.
    enum class Phase { AtRest, SpeedingUp, NormalSpeed, SlowingDown };

    /// The visible area and the top bar's edge, at the window's shape now.
    void MeasureView();
    RoutineHandle MoveTo(float height);
    Routine CameraMoveToPosCor(float height);
    Routine RunPhase(Phase next, float height);
    void AdjustSpeed();

    CameraBounds CurrentCamBounds;
    float DistanceToTopBar = 0, cameraCurrentSpeed = 0, measuredViewScale = 1;
    Phase phase = Phase::AtRest;
    RoutineHandle CurrentMoveCor;
};

}  // namespace glimmer::shooting
