/*
 * Decides whether a cell lies in the field by its column and row limits and, for round fields, by
 * its distance from the centre.
 */
#include "gameplay/grid/level_border_indexes.h"

#include <stdexcept>

namespace glimmer::gameplay {

bool LevelBorderIndexes::CheckGivenIndexWithinBorder(Cell cell) const {
    const int dx = cell.x - CenterPoint.x, dy = cell.y - CenterPoint.y;
    // Measured in plain columns and rows, with the rim left out: at radius 6, a cell five columns
    // along the centre's row passes and one six along does not.
    if (shouldCheckRadius && dx * dx + dy * dy >= Radius * Radius) return false;
    const bool isShortRow = cell.y < 0 && cell.IsOnOddRow();
    // With a right index of 10, row -1 ends at column 9.
    return cell.x >= LeftIndex && cell.x <= RightIndex - (isShortRow ? 1 : 0) && cell.y <= TopIndex &&
           cell.y >= BottomIndex;
}

int LevelBorderIndexes::GetLevelBorderIndex(LevelBorderDirection direction) const {
    switch (direction) {
        case LevelBorderDirection::Left: return LeftIndex;
        case LevelBorderDirection::Right: return RightIndex;
        case LevelBorderDirection::Top: return TopIndex;
        case LevelBorderDirection::Bottom: return BottomIndex;
    }
    throw std::invalid_argument(fmt::format("Unexpected direction: {}", static_cast<int>(direction)));
}

}  // namespace glimmer::gameplay
