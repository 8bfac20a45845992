// Following the finger, and drawing. The path is worked out in glimmerdrop_aim_path.cpp.
#include "shooting/aim/glimmerdrop_aim.h"

#include "gameplay/level/in_game_manager.h"
#include "gameplay/turn/game_looper_manager.h"
#include "platform/graphics/line_renderer.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/runtime/time.h"
#include "platform/widgets/pointer.h"
#include "shooting/aim/aim_highlight_manager.h"
#include "shooting/aim/aim_manager.h"
#include "shooting/camera/game_camera_movement_manager.h"
#include "shooting/launcher/catapult_ball_swapper.h"
#include "shooting/launcher/catapult_manager.h"
#include "shooting/launcher/level_companions.h"
#include "shooting/launcher/rooster.h"

namespace glimmer::shooting {
namespace {

using namespace gameplay;

/// World units a second.
constexpr double DotMarchSpeed = 1.4;

bool IsInView(Vec2 point) {
    return GameCameraMovementManager::Instance->CheckIfGivenHeightIsInView(point);
}

}  // namespace

void GlimmerdropAim::OnStart() {
    AimManager& input = *AimManager::Instance;
    input.OnAimPressed.Subscribe(this, &GlimmerdropAim::OnAimPressed);
    input.OnAimHold.Subscribe(this, &GlimmerdropAim::OnAimHold);
    input.OnAimRelease.Subscribe(this, &GlimmerdropAim::OnAimRelease);
    InGameManager::OnCurrentGameStateChange.Subscribe(this, &GlimmerdropAim::OnGameStateChange);
}

void GlimmerdropAim::OnGameStateChange(GameStatus state) {
    // No release is reported outside play, so the path would stay, and the next stray release would throw.
    if (state == GameStatus::Playing || AimVector == InvalidAimVector) return;
    // The reset vector's y of -1000 lies below AimYLimit, so IsAimBlocked refuses a release that
    // comes before the next press.
    Hide();
    AimVector = InvalidAimVector;
}

// A unit vector, so its y is the sine that IsAimBlocked compares with AimYLimit. A point 3 right
// and 0.3 up gives about 0.1, under 0.15, and is blocked; 3 right and 0.6 up gives about 0.2 and
// passes that test.
Vec2 GlimmerdropAim::DirectionTo(Vec2 point) const {
    return Normalized(point - AimingFromTransform->Position());
}

bool GlimmerdropAim::IsAimBlocked(Vec2 direction) const {
    return direction.y <= AimYLimit || !InGameManager::Instance->IsCurrentGameStateThis(GameStatus::Playing) ||
           !CatapultManager::Instance->IsMainBallAtRest() || CatapultBallSwapper::Instance->IsUnderPointer() ||
           Pointer::IsOverUi();
}

void GlimmerdropAim::OnAimPressed(Vec2 MousePos) {
    LastThrownBallHitCentroid = InvalidAimVector;
    AimVector = DirectionTo(MousePos);
    isAimBlocked = IsAimBlocked(AimVector) || !IsInView(MousePos);
    if (isAimBlocked) return;
    isAiming = true;
    Rooster::Instance->AimStart(true, 0);
    if (CoHeroAnimation::Instance) CoHeroAnimation::Instance->StartAiming();
}

void GlimmerdropAim::OnAimHold(Vec2 MousePos) {
    // With a share of 1 the aim jumps straight to the finger; at 0.5 it covers half of what is
    // left each frame. The press gives the blend its starting direction.
    AimVector = Lerp(AimVector, DirectionTo(MousePos), Clamp01(AimVectorSmoothnes));
    // Until one press has passed its checks, holding draws nothing. The rest is tested again each
    // frame, so the line can vanish and come back within one touch.
    isAimBlocked = !isAiming || IsAimBlocked(AimVector) || !IsInView(MousePos);
    if (isAimBlocked) return Hide();
    const bool isSideBooster = SideBoosterBalls.Contains(CatapultManager::Instance->MainCatapultBall()->Color);
    // The -1 makes the path code use MaxBounceAmount and MaxDistanceToDrawLine, while 999 lets a
    // side booster's line run on. The same number serves as bounces and as length.
    const int budget = isSideBooster ? UnlimitedBudget : DefaultBudget;
    CalculateAndDrawLineTowardsAim(AimVector, budget, static_cast<float>(budget));
}

void GlimmerdropAim::OnAimRelease() {
    if (!IsAimBlocked(AimVector)) {
        // An earlier direction of this touch must not decide where this one lands.
        LastThrownBallHitCentroid = InvalidAimVector;
        // Run for the landing it leaves in LastThrownBallHitCentroid; the returned points are not
        // used. It comes before the throw because a main ball that is not at rest gives an empty
        // path.
        CalculateAndReturnPathForAim(AimVector, UnlimitedBudget, UnlimitedBudget);
        CatapultManager::Instance->ThrowBallChecks(AimVector);
        GameLooperManager::Instance->SetCurrentLoopDataCollidedPosition(LastThrownBallHitCentroid);
    }
    // Also clears the highlight that the path worked out just above may have put up.
    Hide();
    AimLastTouchedBallTransform = nullptr;
    isAimBlocked = true;
    AimVector = InvalidAimVector;
}

void GlimmerdropAim::CalculateAndDrawLineTowardsAim(Vec2 givenDirection, int maxBounceAmount,
                                                    float maxDistanceToDrawLine) {
    DrawLineTowardsAim(CalculateAndReturnPathForAim(givenDirection, maxBounceAmount, maxDistanceToDrawLine));
}

void GlimmerdropAim::DrawLineTowardsAim(const Path& positionsToDrawLine) {
    if (positionsToDrawLine.empty()) return;
    // Four points make three lines, and lines beyond the children on hand are not drawn.
    const int segments = std::min(static_cast<int>(positionsToDrawLine.size()) - 1, lineObject->ChildCount());
    // All off first, so that lines left from a longer path disappear and the active ones form an
    // unbroken run from child 0, which LateUpdate counts on when it stops at the first inactive
    // one.
    ChangeActivityOfRendererObjects(false, lineObject->ChildCount());
    ChangeActivityOfRendererObjects(true, segments);
    for (int index = 0; index < segments; ++index) {
        const Vec2 from = positionsToDrawLine[index], to = positionsToDrawLine[index + 1];
        lineObject->Child(index).Require<LineRenderer>().points = {from, to};
        intersectionObject->Child(index).SetPosition(to);
    }
}

void GlimmerdropAim::LateUpdate() {
    // The dots march, and keep their step round the bounces.
    double offset = Time::Scaled() * DotMarchSpeed;
    for (SceneObject* segment : lineObject->Children()) {
        if (!segment->IsActiveSelf()) return;
        LineRenderer& line = segment->Require<LineRenderer>();
        // Wraps the offset into the range from 0 up to dotSpacing, also when it is negative, as
        // floor rounds down: with a spacing of 0.5, 1.4 becomes 0.4 and -0.3 becomes 0.2. The
        // spacing must be above 0.
        line.dotOffset = static_cast<float>(offset - std::floor(offset / line.dotSpacing) * line.dotSpacing);
        offset -= line.Length();
    }
}

// A line and its marker share an index, so intersectionObject needs at least as many children as
// lineObject, whose count bounds what the callers pass.
void GlimmerdropAim::ChangeActivityOfRendererObjects(bool status, int count) {
    for (int index = 0; index < count; ++index) {
        lineObject->Child(index).SetActive(status);
        intersectionObject->Child(index).SetActive(status);
    }
}

void GlimmerdropAim::Hide() {
    ChangeActivityOfRendererObjects(false, lineObject->ChildCount());
    AimHighlightManager::Instance->RemoveHighlight();
}

void GlimmerdropAim::SetAimAndIntersectionColor(Color color) {
    for (SceneObject* marker : intersectionObject->Children()) marker->Child(0).Require<SpriteRenderer>().color = color;
    for (SceneObject* segment : lineObject->Children()) {
        LineRenderer& line = segment->Require<LineRenderer>();
        line.startColor = line.endColor = color;
    }
}

Color GlimmerdropAim::GetAimPointColorFromBallType(BallColor ballColor) {
    switch (ballColor) {
        case BallColor::blue: return Color::Hex(0x4fc0ff);
        case BallColor::green: return Color::Hex(0x72e35a);
        case BallColor::red: return Color::Hex(0xff5c7a);
        case BallColor::violet: return Color::Hex(0xe9c6ff);
        case BallColor::yellow: return Color::Hex(0xffd93d);
        case BallColor::fireball: return Color::Hex(0xff8a2a);
        default: return Color::White();
    }
}

}  // namespace glimmer::shooting
