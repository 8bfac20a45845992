#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "gameplay/balls/ball_color.h"
#include "gameplay/grid/cell.h"

namespace glimmer::gameplay {

/// How many field balls count as each colour. It remembers what each cell was counted as, for some balls answer with
/// another colour by the time they leave.
class ColorCensus {
public:
    /// Replaces what the cell was counted as. `undefined` is not counted.
    void Enter(Cell cell, BallColor reducedColor);
    void Leave(Cell cell);

    int Count(BallColor color) const;
    /// The colours on the field, in the order in which they first appeared.
    const std::vector<BallColor>& Colors() const { return colors; }
    std::string Describe() const;

private:
    std::unordered_map<Cell, BallColor> countedAs;
    std::map<BallColor, int> counts;
    std::vector<BallColor> colors;
};

}  // namespace glimmer::gameplay
