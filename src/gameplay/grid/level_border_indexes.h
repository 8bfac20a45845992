#pragma once

#include "gameplay/grid/cell.h"
#include "platform/runtime/math.h"

namespace glimmer::gameplay {

inline constexpr int FieldColumns = 11;
inline constexpr int MaxFieldRows = 200;
/// The middle of a round field. It lies at world x = 0.
inline constexpr Cell CenterCell{5, -6};

enum class LevelBorderDirection { Left, Right, Top, Bottom };

/// The cells in which a shot may come to rest, and the lines between which the field is kept.
struct LevelBorderIndexes {
    int LeftIndex = 0;
    /// Odd rows end one column earlier.
    int RightIndex = FieldColumns - 1;
    int TopIndex = 0;
    int BottomIndex = 0;
    /// World points.
    Vec2 LevelTopBorder, LevelBottomBorder, LevelLeftBorder, LevelRightBorder;
    /// In cells, around `CenterPoint`; counts only with `shouldCheckRadius`.
    int Radius = 0;
    Cell CenterPoint = CenterCell;
    bool shouldCheckRadius = false;

    bool CheckGivenIndexWithinBorder(Cell cell) const;
    int GetLevelBorderIndex(LevelBorderDirection direction) const;
};

}  // namespace glimmer::gameplay
