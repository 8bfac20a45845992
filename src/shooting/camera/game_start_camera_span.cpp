/*
 * Finds the ball with the highest row index, places the camera so that this ball sits right under
 * the top bar, and later moves the camera to its default position at a steady speed.
 * CameraStartPositionSet has to run before CameraSpanCor: it finds the ball, without which the pan
 * ends at once, and notes whether a pause is due.
 */
#include "shooting/camera/game_start_camera_span.h"

#include "gameplay/balls/ball_base.h"
#include "gameplay/grid/ball_manager.h"
#include "platform/input/input.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "shooting/camera/game_camera_movement_manager.h"

namespace glimmer::shooting {
namespace {

constexpr float ArrivalDistance = 0.1f;

GameCameraMovementManager& Movement() {
    return *GameCameraMovementManager::Instance;
}

}  // namespace

void GameStartCameraSpan::FindTopBall() {
    for (gameplay::BallBase* ball : gameplay::BallManager::Instance->GetGameBalls().Balls()) {
        // On a tie the ball found first stays. An empty field leaves TopBall unset, which both
        // routines check.
        if (!TopBall || ball->Index.y > TopBall->Index.y) TopBall = ball;
    }
}

Routine GameStartCameraSpan::CameraStartPositionSet() {
    FindTopBall();
    if (!TopBall || Movement().CheckIfGivenHeightIsInView(TopBall->Position())) co_return;
    // Half the ball's scale is added to reach its upper edge: a centre at 12 and a scale of 1 give
    // 12.5, and with the bar 4 above the camera, the camera goes to 8.5.
    const float top = TopBall->Position().y + TopBall->Object().LocalScale().y / 2;
    SceneObject& camera = Movement().MainCam();
    camera.SetPosition({camera.Position().x, top - Movement().GetDistanceToTopBar()});
    shouldWait = true;
    co_await WaitFor::EndOfFrame();
}

Routine GameStartCameraSpan::CameraSpanCor() {
    if (!TopBall) co_return;
    Log::Info("TOP ball {}", Movement().CheckIfGivenHeightIsInView(TopBall->Position()) ? "True" : "False");
    Log::Info("TOP ball {}", TopBall->Object().name);
    if (shouldWait) co_await WaitFor::Seconds(WaitBeforeMovement);

    constexpr Vec2 home = GameCameraMovementManager::DefaultPos;
    const Ref<SceneObject> camera = Movement().MainCam();
    float speed = MoveSpeed;
    while (glm::distance(camera->Position(), home) > ArrivalDistance) {
        // One release is enough, as the speed is not set back afterwards.
        if (Input::PointerUp()) speed = SkipMoveSpeed;
        camera->SetPosition(MoveTowards(camera->Position(), home, speed * Time::Delta()));
        Log::Info("Camera pos ({:.2f}, {:.2f})", camera->Position().x, camera->Position().y);
        co_await WaitFor::NextFrame();
    }
    camera->SetPosition(home);
}

void GameStartCameraSpan::OnSequenceElementCompleted() {
    // The flag lets only the first call through, so the element is completed once.
    if (std::exchange(isDeactivated, true)) return;
    Log::Info("GameStartCameraSpan OnEventFinished");
    SequenceElement().ComplateEvent();
}

}  // namespace glimmer::shooting
