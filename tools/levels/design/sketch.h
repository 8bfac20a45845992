#pragma once

#include <string_view>

#include "tools/levels/design/level.h"

namespace glimmer::levels {

/// Reads a level that was drawn by hand (docs/levels.md). Throws `std::invalid_argument`, naming the line.
Level ReadSketch(std::string_view text);

/// The words of a drawn row with their spots. Throws `std::invalid_argument` unless there is one for each cell.
std::vector<std::pair<Spot, std::string>> ReadRow(std::string_view line, int row);

}  // namespace glimmer::levels
