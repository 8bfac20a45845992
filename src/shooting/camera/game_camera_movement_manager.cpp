/*
 * Moves the main camera up and down the field in three phases that speed up, hold and slow down.
 * The checks compare a world position with the view offsets and the distance to the top bar, and
 * the calls that start a move turn a position into a height for MoveTo. One move runs at a time;
 * its phase and speed live in the object, not in the routine, so that a replacement can carry on
 * from them. OnStart has to come first, because it sets the camera that MainCam dereferences.
 */
#include "shooting/camera/game_camera_movement_manager.h"

#include "gameplay/grid/field_layout.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/screen.h"
#include "platform/runtime/time.h"

namespace glimmer::shooting {
namespace {

constexpr float ArrivalDistance = 0.05f;
constexpr float StartSpeed = 0.2f, SlowestSteadySpeed = 0.1f;

}  // namespace

void GameCameraMovementManager::OnStart() {
    const Camera& camera = *Camera::Main();
    // Stored before MeasureView, which multiplies by it now and after later resizes.
    measuredViewScale = camera.viewScale;
    CurrentCamBounds.MainCamera = camera.Object();
    MeasureView();
    Screen::Resized.Subscribe(this, &GameCameraMovementManager::MeasureView);
}

void GameCameraMovementManager::MeasureView() {
    // The view as it was at the start, not as a zoom behind the continue bar has it now.
    const Vec2 half = Screen::CanvasSize() / CanvasUnitsPerWorldUnit * measuredViewScale / 2.0f;
    CurrentCamBounds.X1 = -half.x;
    CurrentCamBounds.X2 = half.x;
    CurrentCamBounds.Y1 = -half.y;
    CurrentCamBounds.Y2 = half.y;
    DistanceToTopBar = gameplay::FieldLayout::TopBarEdge() - DefaultPos.y;
}

bool GameCameraMovementManager::CheckIfGameMainCamOnDefaultPos() const {
    return glm::distance(MainCam().Position(), DefaultPos) <= ArrivalDistance;
}

bool GameCameraMovementManager::CheckIfGivenHeightIsInView(Vec2 position, float offset) const {
    return CheckIfGivenPositionInCameraBounds(position) && position.y <= GetCameraBoundsTop() + offset;
}

RoutineHandle GameCameraMovementManager::CheckAndStartCameraMovementIfSuitable(Vec2 position) {
    return CheckIfGivenHeightIsInView(position) ? RoutineHandle() : StartCameraMoveToPos(position);
}

// With the bar 4 above the camera and no overshoot, a position at 10 puts the camera at 6. One at
// 3 would give -1 and is held at the default height, 0.
RoutineHandle GameCameraMovementManager::StartCameraMoveToPos(Vec2 position) {
    // There is nothing to see under the launcher.
    return MoveTo(std::max(position.y - DistanceToTopBar + OvershootOffset, DefaultPos.y));
}

RoutineHandle GameCameraMovementManager::ReturnGameCamToDefaultPos() {
    // A move that has only just begun would carry the camera off after the turn.
    return CheckIfGameMainCamOnDefaultPos() && !CurrentMoveCor.IsRunning() ? RoutineHandle() : MoveTo(DefaultPos.y);
}

RoutineHandle GameCameraMovementManager::MoveTo(float height) {
    // Two routines would both set the position in the same frame. Stopping leaves `phase` as it
    // was, which tells the next move that it is taking over.
    CurrentMoveCor.Stop();
    return CurrentMoveCor = StartRoutine(CameraMoveToPosCor(height));
}

Routine GameCameraMovementManager::CameraMoveToPosCor(float height) {
    if (phase == Phase::AtRest) cameraCurrentSpeed = StartSpeed;
    // From 0 to 9 the camera speeds up until 3, holds its speed until 6 and slows down until 9. If
    // the first phase is skipped, the second covers both thirds.
    const float start = MainCam().Position().y, third = (height - start) / 3;
    // Taking over from a short, slow move, a long one would crawl all the way.
    const bool isUpToSpeed = phase == Phase::NormalSpeed && cameraCurrentSpeed >= moveMaxSpeed / 2;
    if (!isUpToSpeed) co_await RunPhase(Phase::SpeedingUp, start + third);
    co_await RunPhase(Phase::NormalSpeed, start + 2 * third);
    co_await RunPhase(Phase::SlowingDown, height);
    // The last phase ends within ArrivalDistance, so the exact height is set here. An interrupted
    // move never gets this far and does not count as at rest.
    MainCam().SetPosition({MainCam().Position().x, height});
    phase = Phase::AtRest;
}

Routine GameCameraMovementManager::RunPhase(Phase next, float height) {
    phase = next;
    while (std::abs(height - MainCam().Position().y) > ArrivalDistance) {
        const Vec2 from = MainCam().Position(), to{from.x, height};
        const float step = cameraCurrentSpeed * Time::Delta();
        // In smooth mode the step is a share of what is left, clamped to 1 so that a long frame
        // cannot overshoot. Otherwise it is a length, and MoveTowards stops at the goal.
        MainCam().SetPosition(isMovingSmooth ? Lerp(from, to, Clamp01(step)) : MoveTowards(from, to, step));
        AdjustSpeed();
        co_await WaitFor::EndOfFrame();
    }
}

void GameCameraMovementManager::AdjustSpeed() {
    const auto blend = [this](float goal, float rate) {
        // At a rate of 1 and a frame of 0.02 seconds, a speed of 0.2 with a goal of 13 becomes
        // 0.456.
        cameraCurrentSpeed = Lerp(cameraCurrentSpeed, goal, Clamp01(rate * Time::Delta()));
    };
    // With its default values the goal of slowing down is above zero, so the camera still reaches
    // the end of the move.
    const float slowest = isMovingSmooth ? moveMinSpeed : SlowestSteadySpeed;
    if (phase == Phase::SpeedingUp && cameraCurrentSpeed < moveMaxSpeed) {
        blend(moveMaxSpeed, cameraSpeedAdjustmentSpeedUpCoEff);
    } else if (phase == Phase::SlowingDown && cameraCurrentSpeed > slowest) {
        blend(slowest, cameraSpeedAdjustmentSlowDownCoEff);
    }
}

}  // namespace glimmer::shooting
