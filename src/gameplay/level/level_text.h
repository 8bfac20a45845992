#pragma once

#include <stdexcept>
#include <string_view>

#include "gameplay/level/level_info.h"

namespace glimmer::gameplay {

/// What a level file says. The format is described in docs/levels.md.
struct LevelText {
    /// All but `LevelBorderIndex`, which depends on the screen.
    LevelInfo info;
    int revision = 1;
};

struct LevelTextError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Level files come over the network, so any bytes are safe here. What can't be played throws `LevelTextError`.
LevelText ParseLevelText(std::string_view text);

/// Whether this is one of the optional header lines, each of which moves the lines after it down by one.
bool IsExtraLine(std::string_view line);

}  // namespace glimmer::gameplay
