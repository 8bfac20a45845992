#pragma once

#include "tools/levels/design/layout.h"
#include "tools/levels/design/level.h"

namespace glimmer::levels {

/// The same number and variant always give the same level. Each variant is another field for the same plan.
Level Generate(int number, int variant, std::span<const HangingFamily> families);

}  // namespace glimmer::levels
