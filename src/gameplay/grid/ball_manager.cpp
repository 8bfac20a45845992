/*
 * Keeps the field's books: which ball holds which cell, which colours the census counts, and which
 * cells are anchors. Balls come in through `AddNewBall` or `SetBallOnGrid`, and `RemoveBall`
 * clears every record of a cell together. Removal in a turn has stages: cells are queued,
 * `RemoveGivenIndexes` takes them off the grid but keeps their objects, and
 * `DestroyAndRemoveUnusedObjects` destroys those once they are inactive. The census is static, so
 * it is shared by all instances and outlives each of them.
 */
#include "gameplay/grid/ball_manager.h"

#include "gameplay/balls/ball_templates.h"
#include "gameplay/grid/field_layout.h"
#include "gameplay/missions/sliding_mission_markers.h"
#include "gameplay/turn/game_looper_manager.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/physics/physics.h"
#include "platform/runtime/log.h"

namespace glimmer::gameplay {

void BallManager::OnCreate() {
    if (!ClaimSlot(Instance)) return;
    // Static, so the last level's colours would still be counted without this.
    census = {};
    AdjustBallSpawnAnchorPoint();
    fittedTop = FieldLayout::ScreenTop();
    fittedBottom = FieldLayout::ScreenBottom();
    Screen::Resized.Subscribe(this, &BallManager::RefitToScreen);
}

Vec2 BallManager::GetFieldLocalPositionFromIndex(Cell cell) const {
    // Odd rows sit half a cell to the right: column 2 lies at 2.5 there, and at 2 on an even row.
    const Vec2 inCells{static_cast<float>(cell.x) + (cell.IsOnOddRow() ? 0.5f : 0), static_cast<float>(cell.y)};
    return BallSpawnAnchorLocalPoint + inCells * FieldLayout::BallPlacementOffsets;
}

Vec2 BallManager::GetFieldWorldPositionFromIndex(Cell cell) const {
    return BallParentTransform->LocalToWorld(GetFieldLocalPositionFromIndex(cell));
}

void BallManager::AdjustBallSpawnAnchorPoint() {
    // Chosen so that column `CenterCell.x` of an even row lies at world x 0 while the ball parent
    // is not turned. Kept in the parent's own space, the point stays right as the field scrolls.
    BallSpawnAnchorLocalPoint =
        BallParentTransform->WorldToLocal({-CenterCell.x * FieldLayout::BallPlacementOffsets.x,
                                           LevelTopBorderObj->Position().y - FieldLayout::BallSpawnAnchorPointYOffset});
}

bool BallManager::Holds(const BallBase& ball) const {
    // Compares the ball itself, not its colour or number, so a stale `Index` fails even when
    // another ball has since taken that cell.
    return GetBallAtIndex(ball.Index) == &ball;
}

// Overwrites whatever the cell held, so callers check first or mean to replace. On a replacement
// no `Leave` comes before, which counts on the census swapping the cell's old colour for the new
// one.
void BallManager::Enter(BallBase& ball, Cell cell) {
    ball.Index = cell;
    GameBalls.Set(cell, ball);
    census.Enter(cell, ball.GetReducedColor());
}

bool BallManager::AddNewBall(BallBase& ball, Cell cell) {
    if (GameBalls.Contains(cell)) {
        Log::Error("GameBall already contains Index : {}! Dropping new ball...", cell);
        ball.DropBall();
        return false;
    }
    Enter(ball, cell);
    return true;
}

bool BallManager::SetBallOnGrid(BallBase& ball, Cell cell) {
    // Nothing below may run for a refused ball: it has already been told to drop, and must not be
    // put into the field.
    if (!AddNewBall(ball, cell)) return false;
    ball.isOnGamefield = true;
    ball.Collider->SetLayer(Layers::Ball);
    // A shot still has the launcher's place in the drawing order.
    ball.BallSR->SetSorting(SortingLayer::Default, GetBallTemplateByColor(ball.Color)->sortingOrder);

    SceneObject& object = ball.Object();
    // The parent comes first, because the position, rotation and scale that follow are relative to
    // it.
    object.SetParent(BallParentTransform.Get(), false);
    object.SetLocalPosition(GetFieldLocalPositionFromIndex(cell));
    object.SetLocalRotation(0);
    object.SetLocalScale(1);
    return true;
}

bool BallManager::SetBallOnGrid(BallBase& thrownBall, const BallBase& collidedBall) {
    const Vec2 predicted = GameLooperManager::Instance->GetCurrentLoopData().CollidedPosition;
    const Vec2 hit = predicted == LooperData::NoPosition ? thrownBall.Position() : predicted;
    // With no free cell around the hit ball, the search answers that ball's own cell. While the
    // ball holds it, the shot is then refused and dropped, and the result is false.
    return SetBallOnGrid(thrownBall, GetIndexOnGridByPosition(hit, collidedBall));
}

void BallManager::AddBallToCheckConnectionFromBalls(BallBase& ball, Cell cell) {
    if (CheckConnectionFromBalls.Contains(cell)) {
        Log::Error("CheckConnectionFromBalls already contains Index : {}! Dropping new ball...", cell);
        ball.DropBall();
        return;
    }
    // The ball becomes an anchor only; it is not entered in `GameBalls`. Until it is,
    // `CheckNonConnectedBalls` finds no ball at this cell to start from, and the anchor holds
    // nothing up.
    ball.Index = cell;
    CheckConnectionFromBalls.Set(cell, ball);
}

void BallManager::SetCheckConnectionFromBalls(const std::vector<Cell>& cells) {
    for (const Cell cell : cells) {
        // Cells without a ball are skipped, and a cell that is already an anchor is set again
        // without an error.
        if (BallBase* ball = GetBallAtIndex(cell)) CheckConnectionFromBalls.Set(cell, *ball);
    }
}

// May be called for a cell without a ball. The ball's object is left alone, so whoever needs it
// destroyed must keep hold of it first.
void BallManager::RemoveBall(Cell cell) {
    census.Leave(cell);
    GameBalls.Remove(cell);
    CheckConnectionFromBalls.Remove(cell);
    // Or the cell's next ball would be removed in this one's place.
    std::erase(IndexesToBeRemoved, cell);
}

void BallManager::RemoveBall(const BallBase& ball) {
    if (Holds(ball)) RemoveBall(ball.Index);
}

void BallManager::QueueForRemoval(const BallBase& ball) {
    if (Holds(ball)) {
        AddIndexToBeDestroyAndRemove(ball.Index);
    } else {
        // Its `Index` may by now belong to another ball, so the object is queued directly and no
        // cell is touched.
        ObjectsToBeCheckedAndDestroyed.emplace_back(ball.Object());
    }
}

void BallManager::RemoveGivenIndexes() {
    // The list is emptied before the loop, since `RemoveBall` erases from it and would otherwise
    // upset the iteration. A cell queued twice does no harm: the second time it has no ball, so no
    // object is added again.
    for (const Cell cell : std::exchange(IndexesToBeRemoved, {})) {
        if (const BallBase* ball = GetBallAtIndex(cell)) ObjectsToBeCheckedAndDestroyed.emplace_back(ball->Object());
        RemoveBall(cell);
    }
}

void BallManager::DestroyAndRemoveUnusedObjects() {
    // An object that is still active stays listed for a later call. References that have gone
    // empty are just forgotten.
    std::erase_if(ObjectsToBeCheckedAndDestroyed, [](const Ref<SceneObject>& object) {
        if (object && object->IsActiveSelf()) return false;
        if (object) object->Destroy();
        return true;
    });
}

void BallManager::CleanNullReferencesFromGameBalls() {
    // An entry without a ball still makes its cell count as taken in `AddNewBall`. Going through
    // `RemoveBall` clears the census and the anchor as well.
    for (const Cell cell : GameBalls.Cells()) {
        if (!GetBallAtIndex(cell)) RemoveBall(cell);
    }
}

void BallManager::TriggerBallManagerToSpawn(const LevelInfo& level) {
    Borders = level.LevelBorderIndex;
    isRound = IsRoundMode(level.GameMode);
    columns = level.LevelSize.x;
    // Row 0 is the top and rows count downwards: a height of 3 gives y 0, -1 and -2.
    for (Cell cell; cell.y > -level.LevelSize.y; --cell.y) {
        for (cell.x = 0; cell.x < columns; ++cell.x) {
            const BallColor color = level.At(cell);
            // Checked before spawning, because `SpawnBallByColor` throws for a kind without a
            // template and would cut the level's building short.
            if (GetBallTemplateByColor(color)) {
                SetBallOnGrid(SpawnBallByColor(color), cell);
            } else if (color != NoBall) {
                Log::Error("BallManager's BallTemplates has no template for {}; cell {} stays empty", color, cell);
            }
        }
    }
    // Last, because the position depends on the lowest ball, which is known only when all are in.
    SetGamefieldPositionOnStart();
}

BallBase& BallManager::SpawnBallByColor(BallColor color, PhysicsLayer layer) {
    const BallTemplate* row = GetBallTemplateByColor(color);
    if (!row) throw std::invalid_argument(fmt::format("there is no ball template for {}", color));
    BallBase& ball = SceneObject::Instantiate(row->Recipe()).Require<BallBase>();
    ball.Collider->SetLayer(layer);
    return ball;
}

Art BallManager::GetBallSpriteByColor(BallColor color) {
    const BallTemplate* row = GetBallTemplateByColor(color);
    return row ? Art("balls/" + row->picture) : Art();
}

BallBase& BallManager::ChangeBallWithGivenType(BallColor color, BallBase& oldBall, bool destroyGivenBall) {
    SceneObject& oldObject = oldBall.Object();
    // The old layer is kept, so a ball that is not on the field goes on colliding as its
    // predecessor did.
    BallBase& ball = SpawnBallByColor(color, oldBall.Collider->Layer());
    ball.Object().SetParent(oldObject.Parent(), false);
    ball.Object().SetLocalPosition(oldObject.LocalPosition());
    ball.Rigidbody->CopyFrom(*oldBall.Rigidbody);
    ball.Index = oldBall.Index;
    // Asked before `Enter`, which gives the cell to the new ball; from then on `Holds(oldBall)` is
    // false. So removing the old ball later can't take the new one out of the grid.
    if (Holds(oldBall)) {
        ball.isOnGamefield = true;
        Enter(ball, oldBall.Index);
        // Only an existing anchor is renewed; otherwise the anchor map would go on naming the old
        // ball.
        if (CheckConnectionFromBalls.Contains(ball.Index)) CheckConnectionFromBalls.Set(ball.Index, ball);
    }
    // Must come before the old object is destroyed. If it is not destroyed here, it stays in the
    // scene and is the caller's to dispose of.
    HandOverSlidingMission(oldBall, ball);
    if (destroyGivenBall) oldObject.Destroy();
    return ball;
}

void BallManager::ChangeBallWithGivenTypeWithOutDestroying(BallColor color, BallBase& ball) {
    // Outside the grid `Index` may name another ball's cell, whose colour in the census would be
    // overwritten.
    if (!Holds(ball)) return;
    ball.Color = color;
    census.Enter(ball.Index, ball.GetReducedColor());
}

}  // namespace glimmer::gameplay
