#pragma once

#include "platform/runtime/random.h"
#include "tools/map/drawing.h"
#include "tools/map/road.h"

// What lies flat in a background.
namespace glimmer::mapmaking {

/// A pond or an island.
struct Patch {
    Vec2 center, radii;

    /// Below 1 is inside it, when it is grown by `margin`.
    float Reach(Vec2 point, float margin = 0) const { return glm::length((point - center) / (radii + margin)); }
};

/// The lowest stretch of a picture belongs to its border.
inline constexpr float BorderDepth = 290;

void PaintGround(Drawing& drawing, const Landscape& land, RandomStream& chance);
void PaintPatch(Drawing& drawing, const Landscape& land, const Patch& patch, RandomStream& chance);
/// Under the border the picture goes on as `below` ends, so that the two meet without a seam.
void PaintBorder(Drawing& drawing, const Landscape& land, const Landscape& below, RandomStream& chance);
/// `below` is null for the first pattern.
void PaintRoad(Drawing& drawing, const Road& road, const Landscape& land, const Landscape* below, RandomStream& chance);

}  // namespace glimmer::mapmaking
