#pragma once

#include <algorithm>
#include <vector>

#include "gameplay/grid/cell.h"

namespace glimmer::gameplay {

/// Holds each cell once, in the order in which they were first added.
class CellSet {
public:
    void Add(Cell cell) {
        if (std::ranges::find(cells, cell) == cells.end()) cells.push_back(cell);
    }
    void Clear() { cells.clear(); }

    auto begin() const { return cells.begin(); }
    auto end() const { return cells.end(); }
    std::size_t size() const { return cells.size(); }

private:
    std::vector<Cell> cells;
};

/// A component that can tell the aim what its ball would clear.
class IExplodeArea {
public:
    /// Adds the cells that the ball would hit from `origin`, inside the field or not.
    virtual CellSet& GetExplodeArea(Cell origin, CellSet& cells) const = 0;

protected:
    ~IExplodeArea() = default;
};

/// Each adds `origin`, and then the cells up to `range` - 1 steps from it, nearest first.
struct BallIndicesOfShape {
    static void GetBallIndicesWithHorizontalShape(Cell origin, int range, CellSet& cells);
    /// Upwards only, zigzagging by half a cell.
    static void GetBallIndicesWithVerticalShape(Cell origin, int range, CellSet& cells);
    /// Open at the top.
    static void GetBallIndicesWithVShape(Cell origin, int range, CellSet& cells);
    static void GetBallIndicesWithCircularShape(Cell origin, int range, CellSet& cells);
};

}  // namespace glimmer::gameplay
