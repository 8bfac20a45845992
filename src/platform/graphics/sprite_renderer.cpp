/*
 * Paints one sprite about the object's origin: at its natural size, tiled or sliced.
 */
#include "platform/graphics/sprite_renderer.h"

namespace glimmer::inline platform {

SpriteRenderer::SpriteRenderer(Art sprite, SortingLayer layer, int order) : sprite(std::move(sprite)) {
    SetSorting(layer, order);
}

void SpriteRenderer::Paint(Painter& painter) {
    if (!sprite) return;
    const Vec2 extent = size ? *size / LocalUnit() : sprite.Size();
    // The pivot lands on the origin: an extent of (2, 4) with pivot (0.5, 0) spans (-1, 0) to (1,
    // 4).
    const Rect area{-pivot * extent, (1.0f - pivot) * extent};
    // Mirrors about the pivot, not the picture's centre.
    if (flipX || flipY) painter = painter.WithTransform({{flipX ? -1 : 1, 0}, {0, flipY ? -1 : 1}});
    if (fill.amount < 1) painter = painter.WithFill(area, fill);

    if (!size) {
        painter.Quad(sprite, area);
    } else if (tiled) {
        painter.Tiled(sprite, area, sprite.Size());
    } else {
        painter.Sliced(sprite, area);
    }
}

}  // namespace glimmer::inline platform
