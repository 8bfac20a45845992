#pragma once

#include <vector>

#include "platform/runtime/math.h"

// Everything here is in the picture's own units: x from its middle, y down from its top.
namespace glimmer::mapmaking {

/// A pattern's road. It enters and leaves upright in the middle, so any pattern fits on any other.
struct Road {
    /// From the bottom up, a few units apart.
    std::vector<Vec2> points;
    /// Where the level buttons stand, evenly along it.
    std::vector<Vec2> stops;

    /// The same for the same `position`, which counts patterns from 0 at the bottom.
    static Road OfPattern(int position);
};

}  // namespace glimmer::mapmaking
