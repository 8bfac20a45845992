#include "gameplay/grid/field_layout.h"

#include "platform/graphics/screen.h"

namespace glimmer::gameplay {
namespace {

constexpr float ScreenEdgeX = Screen::ReferenceCanvas.x / CanvasUnitsPerWorldUnit / 2;
/// Between the launcher and the lowest ball of a hanging field.
constexpr float RoomToAim = 3.55f;
/// Shots may pile up below the deepest level.
constexpr int LowestHangingRow = -2 * MaxFieldRows;
constexpr int RoundFieldRadius = 6;
/// From the ceiling to just under the circle that a full round field sweeps.
constexpr float RoundFieldHeight = 11.1f;

}  // namespace

float FieldLayout::ScreenTop() {
    return Screen::CanvasSize().y / CanvasUnitsPerWorldUnit / 2;
}

float FieldLayout::ScreenBottom() {
    return -ScreenTop() + Screen::BottomBand() / CanvasUnitsPerWorldUnit;
}

LevelBorderIndexes FieldLayout::BordersOf(ModeGame mode) {
    LevelBorderIndexes borders{.BottomIndex = LowestHangingRow,
                               .LevelTopBorder = {0, Ceiling()},
                               .LevelBottomBorder = {0, Launcher().y + RoomToAim},
                               .LevelLeftBorder = {-ScreenEdgeX, 0},
                               .LevelRightBorder = {ScreenEdgeX, 0}};
    if (IsRoundMode(mode)) {
        borders.BottomIndex = CenterCell.y - RoundFieldRadius;
        borders.LevelBottomBorder.y = Ceiling() - RoundFieldHeight;
        borders.Radius = RoundFieldRadius;
        borders.shouldCheckRadius = true;
    }
    return borders;
}

}  // namespace glimmer::gameplay
