/*
 * Decides where the field parent belongs and brings it there. `ScrollTarget` first refreshes the
 * lowest ball and then works out the place; the start of a level jumps to it,
 * `StartGamefieldMovement` glides to it, and a resized window does one or the other, or waits for
 * the shot under way. An empty field has no target and stays where it is.
 */
#include "gameplay/balls/ball_base.h"
#include "gameplay/grid/ball_manager.h"
#include "gameplay/grid/field_layout.h"
#include "gameplay/screen/screen_edge.h"
#include "gameplay/turn/game_looper_manager.h"
#include "platform/animation/tween.h"
#include "platform/graphics/screen.h"

namespace glimmer::gameplay {
namespace {

constexpr float LevelMoveUpDownTime = 0.4f;
constexpr Ease LevelMoveEaseType = Ease::InOutSine;
/// How far the lowest ball may hang below the bottom border.
constexpr float Tolerance = 0.05f;
constexpr float TestJump = 3;

}  // namespace

void BallManager::FindAndUpdateBottomBall() {
    Cell& lowest = LowestBallIndexInGameField;
    // Clears an entry left without a ball, so that the loop below sees the lowest cell as vacant.
    if (!GetBallAtIndex(lowest)) RemoveBall(lowest);
    for (const BallBase* ball : GameBalls.Balls()) {
        // Lower means a smaller y. If the old lowest cell has left the grid, the first usable ball
        // takes over whatever its row, and after that only a strictly lower one does.
        if (ball->IsUsable() && (ball->Index.y < lowest.y || !GameBalls.Contains(lowest))) lowest = ball->Index;
    }
}

std::optional<Vec2> BallManager::ScrollTarget() {
    FindAndUpdateBottomBall();
    if (!GameBalls.Contains(LowestBallIndexInGameField)) return std::nullopt;

    const float lowest = GetFieldWorldPositionFromIndex(LowestBallIndexInGameField).y;
    const float top = Borders.LevelTopBorder.y, bottom = Borders.LevelBottomBorder.y;
    const Vec2 field = GameFieldParent->Position();
    const bool hangsTooLow = lowest < bottom - Tolerance;
    const bool fitsOnScreen = field.y - lowest <= top - bottom;
    // Say the borders are at 6 and -3. With the field at 6 and the lowest ball at -5, it hangs too
    // low and the field rises by 2 to 8. If pops then leave the lowest ball at 0, the length of 8
    // fits into 9, and the field returns to 6. A field too long to fit is also lowered, until its
    // lowest ball meets the bottom border.
    return hangsTooLow || !fitsOnScreen ? field + Vec2(0, bottom - lowest) : Vec2(0, top);
}

void BallManager::SetGamefieldPositionOnStart() {
    const std::optional<Vec2> target = ScrollTarget();
    if (!target) return;
    GameFieldParent->SetPosition(*target);
    // Raised after the move, so that listeners find the cells at their final world positions.
    OnGamefieldSet.Raise(LowestBallIndexInGameField, GameBalls);
}

void BallManager::RefitToScreen() {
    const float shift = KeepsToScreenEdge::TakeShift(fittedTop);
    const float bottomShift = KeepsToScreenEdge::TakeShift(fittedBottom, KeepsToScreenEdge::Edge::Bottom);
    if (shift == 0 && bottomShift == 0) return;
    Borders.LevelTopBorder.y += shift;
    Borders.LevelBottomBorder.y += isRound ? shift : bottomShift;
    // The side borders lie half the canvas width, in world units, either side of x 0.
    Borders.LevelLeftBorder.x = -Screen::CanvasSize().x / CanvasUnitsPerWorldUnit / 2;
    Borders.LevelRightBorder.x = -Borders.LevelLeftBorder.x;

    // Read before the stop, which ends the very tween it asks about.
    const bool wasScrolling = IsGamefieldMoving();
    StopGamefieldMovement();
    GameFieldParent->SetPosition(GameFieldParent->Position() + Vec2(0, shift));
    if (wasScrolling) return StartGamefieldMovement();
    // A shot under way finds the field as it flew towards it; between shots it takes its place at once, as at the
    // start.
    if (GameLooperManager::Instance && GameLooperManager::Instance->IsShotUnderWay()) return;
    // Unlike the start, this does not raise `OnGamefieldSet`.
    if (const std::optional<Vec2> target = ScrollTarget()) GameFieldParent->SetPosition(*target);
}

void BallManager::StartGamefieldMovement() {
    // A running scroll would otherwise pull the same object towards an outdated target.
    StopGamefieldMovement();
    const std::optional<Vec2> target = ScrollTarget();
    // Nothing starts when the height is already right, so `IsGamefieldMoving` can be false
    // straight after this call.
    if (!target || Approximately(target->y, GameFieldParent->Position().y)) return;
    Tween::Move(*GameFieldParent, *target, LevelMoveUpDownTime).SetEase(LevelMoveEaseType);
}

void BallManager::StopGamefieldMovement() {
    Tween::KillAll(*GameFieldParent);
}

void BallManager::StartGamefieldMovementForTest() {
    // Without the jump a field at rest would already be at its target, and no scroll would start.
    GameFieldParent->SetPosition(GameFieldParent->Position() + Vec2(0, TestJump));
    StartGamefieldMovement();
}

bool BallManager::IsGamefieldMoving() const {
    return Tween::IsTweening(*GameFieldParent);
}

float BallManager::GetReachableYPositionForFireBall(int maxIndex) const {
    // With the lowest ball in row -12, a `maxIndex` of 8 means row -4. There is no cap at the
    // ceiling: from row -3 it means row 5, above the top row. The lowest cell is used as last
    // updated, not looked up anew.
    const auto row = static_cast<float>(LowestBallIndexInGameField.y + maxIndex);
    return GameFieldParent->Position().y - FieldLayout::BallSpawnAnchorPointYOffset +
           row * FieldLayout::BallPlacementOffsets.y;
}

}  // namespace glimmer::gameplay
