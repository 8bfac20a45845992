#pragma once

#include "tools/map/drawing.h"
#include "tools/map/road.h"

namespace glimmer::mapmaking {

/// The SVG of a pattern: its landscape around its road. The same for the same `position`.
std::string ComposeBackground(int position, const Road& road, PropBox& props);

}  // namespace glimmer::mapmaking
