/*
 * Holds the steps that suit only certain modes: marking the top row as the goal, turning the field
 * about its centre, and exploding balls that swing out of bounds. The round modes share one
 * initializer, which moves the ball parent to the centre; rotation, swing and spin are then
 * applied to that parent, and the balls turn with it.
 */
#include "gameplay/turn/mode_steps.h"

#include <algorithm>

#include "gameplay/grid/ball_manager.h"
#include "gameplay/grid/field_layout.h"
#include "gameplay/grid/field_rotation.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/missions/mission_target_flights.h"
#include "gameplay/missions/sliding_mission_markers.h"
#include "gameplay/turn/game_looper_manager.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/physics/rigid_body.h"

namespace glimmer::gameplay {
namespace {

BallManager& Grid() {
    return *BallManager::Instance;
}

float DegreesBetween(Vec2 a, Vec2 b) {
    // A vector of no length has no direction and gives 0, which also avoids dividing by zero. The
    // clamp is for rounding: a cosine a hair above 1 would make `acos` return NaN. For (1, 0) and
    // (0, 1) the result is 90.
    const float lengths = glm::length(a) * glm::length(b);
    return lengths > 0 ? glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f))) : 0;
}

}  // namespace

void FTAVerticalInitializer::Run() {
    // The top row's chicks wait in their shells: each hatches where its ball was, then flies to the goal.
    const Template flight = HatchingChickFlight();
    for (BallBase* ball : Grid().GetGameBalls().Balls()) {
        if (ball->Index.y != 0) continue;
        // The last argument is true for the kinds listed in `ColorsToAddOnDestroyIncrement`.
        MarkAsSlidingGoal(*ball, flight, std::ranges::count(ColorsToAddOnDestroyIncrement, ball->Color) > 0);
    }
}

void FTARoundedInitializer::Run() {
    SceneObject& pivot = Grid().GetBallParent();
    // The order matters. Moving the parent carries its balls along, so the spawn anchor is
    // adjusted to the new place first, and then each ball gets its local position again from its
    // cell.
    pivot.SetPosition(Grid().GetFieldWorldPositionFromIndex(CenterCell));
    Grid().AdjustBallSpawnAnchorPoint();
    for (BallBase* ball : Grid().GetGameBalls().Balls()) {
        ball->Object().SetLocalPosition(Grid().GetFieldLocalPositionFromIndex(ball->Index));
    }
    pivot.AddChild("Hub").Add<SpriteRenderer>("field/hub", SortingLayer::Default, DrawOrder::BehindField);
}

void FTACageInitializer::Run() {
    // The pivot must be at the centre before it starts to turn.
    FTARoundedInitializer::Run();
    Grid().GetBallParent().Add<ConstantRotation>(RotationSpeed);
}

void FTAChameleonInitializer::Run() {
    FTARoundedInitializer::Run();
    InGameManager::OnCurrentGameStateChange.Subscribe(this, &FTAChameleonInitializer::OnGameStateChangeHandler);
}

void FTAChameleonInitializer::OnGameStateChangeHandler(GameStatus status) {
    if (status != GameStatus::Playing) return;
    // Play can be resumed several times in a level. Unsubscribing at the first `Playing` keeps a
    // second swing from being added on top of the first.
    InGameManager::OnCurrentGameStateChange.Unsubscribe(this);
    Grid().GetBallParent().Add<OscilateLevel>(OscilationDuration, OscilationAngle);
}

void TickRoundedTurn::InitTick() {
    // With its position frozen and no gravity, the body can only turn, and the angular drag brings
    // it to rest after a shot.
    BallParentRigidbody = Grid().GetBallParent().Add<RigidBody>(BodySettings{.inertia = FieldInertia,
                                                                             .gravityScale = 0,
                                                                             .angularDrag = AngularDrag,
                                                                             .freezePosition = true,
                                                                             .interpolate = true});
}

void TickRoundedTurn::Run() {
    const Ref<BallBase> shot = GameLooperManager::Instance->GetCurrentLoopData().ThrownBall;
    // After a miss there is no ball to push the field.
    if (!shot) return;
    const Vec2 hit = shot->Position(), pivot = Grid().GetBallParent().Position();
    // The angle lies between the line from the hit to the launcher and the line from the pivot to
    // the hit. A hit on the side facing the launcher gives 0 and no spin; one at 30 degrees gives
    // 30 * 500 = 15000.
    const float torque = DegreesBetween(FieldLayout::Launcher() - hit, hit - pivot) * TorqueForce;
    // The side of the pivot that was hit decides the direction: left of it the torque is negative.
    BallParentRigidbody->AddTorque(pivot.x > hit.x ? -torque : torque);
}

// The flag starts out false, so nothing is checked until the first turn has ended.
void TickCheckRoundedLevelsBallBorders::InitTick() {
    GameLooperManager::Instance->OnMainGameLoopStart.Subscribe(this, [this] { isMainGameLoopEnded = false; });
    GameLooperManager::Instance->OnMainGameLoopEnd.Subscribe(this, [this] { isMainGameLoopEnded = true; });
}

Routine TickCheckRoundedLevelsBallBorders::Tick() {
    std::optional<float> checkedAngle;
    // This loop has no end, so the list that starts it must not wait for it.
    for (;;) {
        co_await WaitFor::EndOfFrame();
        const float angle = Grid().GetBallParent().Rotation();
        // `checkedAngle` spares a field at rest from being checked again each frame. If it stops
        // at 40 degrees, the balls are checked once there; the next turn clears the angle, so they
        // are checked again afterwards even if it is still 40.
        if (!isMainGameLoopEnded) checkedAngle.reset();
        if (!isMainGameLoopEnded || checkedAngle == angle) continue;
        checkedAngle = angle;

        const LevelBorderIndexes& borders = Grid().Borders;
        const Rect inside{{borders.LevelLeftBorder.x, borders.LevelBottomBorder.y},
                          {borders.LevelRightBorder.x, borders.LevelTopBorder.y}};
        for (BallBase* ball : Grid().GetGameBalls().Balls()) {
            if (ball->IsUsable() && !inside.Contains(ball->Position())) {
                // The swing took this ball, not the player's shot, so it doesn't raise the combo.
                ball->ExplodeBall({.shouldIncreaseCombo = false});
            }
        }
    }
}

}  // namespace glimmer::gameplay
