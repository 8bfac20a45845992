/*
 * Walks a grid whose odd rows sit half a cell to the right. `Step` alone knows that shift, and the
 * other functions chain its single steps.
 */
#include "gameplay/grid/cell.h"

namespace glimmer::gameplay {
namespace {

using enum MoveType;

Cell Step(Cell from, MoveType direction) {
    const auto [x, y] = from;
    // From (3, 0) `UpLeft` leads to (2, 1), but from (3, 1) to (3, 2).
    const int shift = from.IsOnOddRow() ? 1 : 0;
    switch (direction) {
        case UpLeft: return {x + shift - 1, y + 1};
        case Left: return {x - 1, y};
        case DownLeft: return {x + shift - 1, y - 1};
        case Down: return {x, y - 1};
        case DownRight: return {x + shift, y - 1};
        case Right: return {x + 1, y};
        case UpRight: return {x + shift, y + 1};
        case Up: return {x, y + 1};
        case None: break;
    }
    return from;
}

}  // namespace

Cell GetIndexInDirection(Cell startingPoint, MoveType direction, int distance) {
    Cell cell = startingPoint;
    // Step by step, since each change of row flips the shift: `UpRight` twice from (3, 0) gives
    // (3, 1), then (4, 2).
    for (int i = 0; i < distance; ++i) cell = Step(cell, direction);
    return cell;
}

std::array<Cell, 6> Neighbours(Cell cell) {
    return {Step(cell, Left),      Step(cell, Right),  Step(cell, DownLeft),
            Step(cell, DownRight), Step(cell, UpLeft), Step(cell, UpRight)};
}

std::vector<Cell> GetIndexesInDistantRadiusNormal(Cell center, int radius) {
    std::vector<Cell> ring;
    // Starting at the left corner, each side takes `radius` steps. Cells are stored after
    // stepping, so the corner comes last: around (3, 0) with radius 1 the ring runs from (2, -1)
    // to (2, 0). Radius 0 gives an empty ring.
    Cell cell = GetIndexInDirection(center, Left, radius);
    for (const MoveType side : {DownRight, Right, UpRight, UpLeft, Left, DownLeft}) {
        for (int i = 0; i < radius; ++i) {
            cell = Step(cell, side);
            ring.push_back(cell);
        }
    }
    return ring;
}

}  // namespace glimmer::gameplay
