/*
 * Takes a snapshot of the running level for the bot. `Look` reads the game mode first, because the
 * rows in view and the held cells depend on it, then lets `LookAtField` fill in the spots and adds
 * the launcher. Spots are stored row by row from the top, and `Window::PlaceOf` turns cells into
 * places by that same order. The level, grid, camera and launcher instances must exist before the
 * call.
 */
#include "tools/bot/sight.h"

#include "gameplay/grid/ball_manager.h"
#include "gameplay/grid/field_layout.h"
#include "gameplay/level/level_initializer.h"
#include "platform/physics/collider.h"
#include "shooting/aim/glimmerdrop_aim.h"
#include "shooting/camera/game_camera_movement_manager.h"
#include "shooting/launcher/catapult_manager.h"

namespace glimmer::bot {
namespace {

using namespace gameplay;

/// The cells in view, row by row from the top, with a free row under the lowest ball.
struct Window {
    // Rows count downwards from 0, so `bottom` is the smaller number.
    int top = 0, bottom = 0;

    int PlaceOf(Cell cell) const {
        const bool inside = cell.x >= 0 && cell.x < FieldColumns && cell.y <= top && cell.y >= bottom;
        // With `top` at 0, cell {3, -2} is at 2 * `FieldColumns` + 3.
        return inside ? (top - cell.y) * FieldColumns + cell.x : Spot::None;
    }
};

Window RowsInView(const BallManager& grid, ModeGame mode) {
    if (IsRoundMode(mode)) return {0, 2 * CenterCell.y};
    Window window;
    for (const Cell cell : grid.GetGameBalls().Cells()) window.bottom = std::min(window.bottom, cell.y - 1);
    // Rows above the bar are dropped below, but one row is kept, so `spots.front()` is there to
    // read.
    const float topBar = shooting::GameCameraMovementManager::Instance->GetCameraBoundsTop();
    while (window.top > window.bottom && grid.GetFieldWorldPositionFromIndex({0, window.top}).y > topBar) --window.top;
    return window;
}

void DescribeBall(const BallBase& ball, Spot& spot) {
    spot.kind = ball.Color;
    spot.radius = ball.Collider->Bounds().Size().x / 2;
    // Without match bits a ball never joins a group, though it can still be hit or fall.
    if (!ball.canExplode) return;
    for (const BallColor color : PlainColors) {
        if (ball.AreBallColorsMatch(color)) spot.matches |= 1u << static_cast<unsigned>(color);
    }
}

void LookAtField(Sight& sight) {
    const BallManager& grid = *BallManager::Instance;
    const Window window = RowsInView(grid, sight.mode);
    // This order must agree with `PlaceOf`, which also lets a spot refer to neighbours that are
    // not yet added.
    for (Cell cell{0, window.top}; cell.y >= window.bottom; --cell.y) {
        for (cell.x = 0; cell.x < FieldColumns; ++cell.x) {
            Spot& spot = sight.spots.emplace_back();
            spot.cell = cell;
            spot.position = grid.GetFieldWorldPositionFromIndex(cell);
            spot.isInBorders = grid.IsIndexInBorders(cell);
            std::ranges::transform(Neighbours(cell), spot.neighbours.begin(),
                                   [&](Cell near) { return window.PlaceOf(near); });
            // Outside round modes the whole top row in view counts as held, since what is above it
            // can't be seen.
            spot.isHeld =
                IsRoundMode(sight.mode) ? grid.GetCheckConnectionFromBalls().Contains(cell) : cell.y == window.top;
            // A ball that isn't usable leaves its spot looking empty.
            if (const BallBase* ball = grid.GetBallAtIndex(cell); ball && ball->IsUsable()) DescribeBall(*ball, spot);
        }
    }

    sight.pivot = grid.GetFieldWorldPositionFromIndex(CenterCell);
    if (IsRoundMode(sight.mode)) {
        sight.ceiling = grid.LevelTopBorderObj->Position().y - FieldLayout::BallSpawnAnchorPointYOffset;
    } else {
        sight.ceiling = sight.spots.front().position.y;
    }
    const bool sticks = shooting::GlimmerdropAim::CheckTopBorderAimExceptionPerLevelType();
    // Hidden rows come first: a shot then flies out of view, whatever the level's border does.
    sight.top = window.top < 0 ? Sight::Top::Open : sticks ? Sight::Top::Sticky : Sight::Top::Springy;
}

}  // namespace

Sight Sight::Look() {
    Sight sight;
    sight.mode = LevelInitializer::Instance->levelInfo.GameMode;
    LookAtField(sight);

    shooting::CatapultManager& launcher = *shooting::CatapultManager::Instance;
    for (const shooting::CatapultBallHolder& slot : launcher.BallHolders) {
        // Empty slots are skipped, so an index here counts loaded balls, not holders.
        if (slot.Ball) sight.launcher.push_back(slot.Ball->Color);
    }
    sight.canSwap = launcher.isBallSwapAllowed;
    sight.origin = launcher.MainCatapult()->GetBallHolderPosition();
    sight.shotSpeed = launcher.BallThrowForceMultiplier;
    return sight;
}

}  // namespace glimmer::bot
