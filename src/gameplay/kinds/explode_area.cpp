/*
 * Collects the cells of an explosion's shape into a set that the caller owns. Cells are added
 * without clearing the set or checking the borders, so shapes can be combined.
 */
#include "gameplay/kinds/explode_area.h"

namespace glimmer::gameplay {
namespace {

void AddTwoArms(Cell origin, int range, MoveType first, MoveType second, CellSet& cells) {
    cells.Add(origin);
    // `range` counts the origin: 3 gives two cells on each arm, five in all, and 1 or less gives
    // the origin alone.
    for (int distance = 1; distance < range; ++distance) {
        cells.Add(GetIndexInDirection(origin, first, distance));
        cells.Add(GetIndexInDirection(origin, second, distance));
    }
}

}  // namespace

void BallIndicesOfShape::GetBallIndicesWithHorizontalShape(Cell origin, int range, CellSet& cells) {
    AddTwoArms(origin, range, MoveType::Right, MoveType::Left, cells);
}

void BallIndicesOfShape::GetBallIndicesWithVerticalShape(Cell origin, int range, CellSet& cells) {
    cells.Add(origin);
    for (int step = 1; step < range; ++step) {
        // Rows are staggered, so the column zigzags. A range of 4 goes up left, up right and up
        // left.
        origin = GetIndexInDirection(origin, step % 2 == 1 ? MoveType::UpLeft : MoveType::UpRight);
        cells.Add(origin);
    }
}

void BallIndicesOfShape::GetBallIndicesWithVShape(Cell origin, int range, CellSet& cells) {
    AddTwoArms(origin, range, MoveType::UpRight, MoveType::UpLeft, cells);
}

void BallIndicesOfShape::GetBallIndicesWithCircularShape(Cell origin, int range, CellSet& cells) {
    cells.Add(origin);
    for (int radius = 1; radius < range; ++radius) {
        for (const Cell cell : GetIndexesInDistantRadiusNormal(origin, radius)) cells.Add(cell);
    }
}

}  // namespace glimmer::gameplay
