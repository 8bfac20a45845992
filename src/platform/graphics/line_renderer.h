#pragma once

#include <vector>

#include "platform/graphics/art.h"
#include "platform/graphics/drawable.h"

namespace glimmer::inline platform {

/// A line through points, solid or dotted. Lengths are in the units of the points.
class LineRenderer : public WorldDrawable {
public:
    std::vector<Vec2> points;
    /// Otherwise the points are local to the object.
    bool worldSpace = true;
    /// Of the line, or of each dot.
    float width = 0.1f;
    Color startColor, endColor;

    /// Stretched along each stretch of a solid line; the dot of a dotted one.
    Art art;
    /// Above zero the line is dotted.
    float dotSpacing = 0;
    /// Shifts the dots towards the end; let it grow to make them march.
    float dotOffset = 0;

    float Length() const;

    void Paint(Painter& painter) override;

private:
    void PaintDots(const Painter& painter) const;
    void PaintSolid(const Painter& painter) const;
};

}  // namespace glimmer::inline platform
