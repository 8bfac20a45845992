#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <fmt/format.h>

namespace glimmer::gameplay {

/// A place on the hexagonal grid. Columns count from 0 at the left; the top row is 0 and those below it are -1, -2...
/// Odd rows are shifted half a cell to the right.
struct Cell {
    int x = 0, y = 0;

    constexpr bool IsOnOddRow() const { return y % 2 != 0; }
    bool operator==(const Cell&) const = default;
};

/// Where a ball is that has never been on the field.
inline constexpr Cell NoCell{-1000, -1000};

/// `Up` and `Down` stay in the column, so they zigzag on screen.
enum class MoveType { UpLeft, Left, DownLeft, Down, DownRight, Right, UpRight, Up, None };

/// A distance below 1 stays at `startingPoint`.
Cell GetIndexInDirection(Cell startingPoint, MoveType direction, int distance = 1);

/// In the order in which searches spread: left, right, down left, down right, up left, up right.
std::array<Cell, 6> Neighbours(Cell cell);

/// The ring of cells `radius` steps from `center`, counter-clockwise and ending with the leftmost. None below radius 1.
std::vector<Cell> GetIndexesInDistantRadiusNormal(Cell center, int radius);

}  // namespace glimmer::gameplay

template <>
struct std::hash<glimmer::gameplay::Cell> {
    std::size_t operator()(glimmer::gameplay::Cell cell) const noexcept {
        return static_cast<std::size_t>(cell.y) * 64 + static_cast<std::size_t>(cell.x);
    }
};

template <>
struct fmt::formatter<glimmer::gameplay::Cell> : fmt::formatter<fmt::string_view> {
    auto format(glimmer::gameplay::Cell cell, fmt::format_context& context) const {
        return fmt::format_to(context.out(), "({}, {})", cell.x, cell.y);
    }
};
