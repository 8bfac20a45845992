#pragma once

#include <optional>
#include <string_view>

#include "gameplay/balls/ball_color.h"

namespace glimmer::levels {

using gameplay::BallColor;

/// The families that come in each plain colour. The value is the letter that stands for it in a sketch.
enum class Family : char { Snail = 'S', Rabbit = 'R', Key = 'K', Jaws = 'J', Mirror = 'M', Chameleon = 'C' };

BallColor InColor(Family family, BallColor plain);
/// These two take different plain colours.
BallColor YinYang(BallColor one, BallColor other);
BallColor TwoColor(BallColor shell, BallColor core);

/// Reads a word of a sketch. docs/levels.md has the legend.
std::optional<BallColor> KindNamed(std::string_view word);

/// No plain shot removes it: it has to fall.
bool IsStubborn(BallColor kind);

}  // namespace glimmer::levels
