#pragma once

#include <optional>

#include "platform/graphics/art.h"
#include "platform/graphics/drawable.h"
#include "platform/graphics/painter.h"

namespace glimmer::inline platform {

/// A picture in the scene. At scale 1, one that is 100 canvas units wide covers one world unit.
///
///     object.Add<SpriteRenderer>("balls/red", SortingLayer::Default, 2);
class SpriteRenderer : public WorldDrawable {
public:
    explicit SpriteRenderer(Art sprite = {}, SortingLayer layer = SortingLayer::Default, int order = 0);

    Art sprite;
    /// In the object's local units, in place of the natural size. A sliced picture keeps its margins.
    std::optional<Vec2> size;
    /// The point of the picture that lies on the object; (0, 0) is the bottom left.
    Vec2 pivot{0.5f, 0.5f};
    bool flipX = false, flipY = false;
    /// Repeats the picture over `size` in place of stretching it.
    bool tiled = false;
    Fill fill;

    void Paint(Painter& painter) override;
};

}  // namespace glimmer::inline platform
