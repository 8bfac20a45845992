/*
 * Measures and paints one picture, or a plain colour, in its object's rectangle. `Measure` tells
 * the layout the size wanted; `Paint` then fits the picture to whatever rectangle came of it,
 * choosing between slices, tiles and a single quad.
 */
#include "platform/widgets/image.h"

namespace glimmer::inline platform {
namespace {

/// Margins shrink alike on all sides, so that corners stay round. A band that is sliced along one axis only scales
/// with its thickness.
float MarginScale(const Art& art, Vec2 size) {
    const Slice slice = art.Slices();
    const Vec2 margins{slice.left + slice.right, slice.top + slice.bottom};
    // An art 100 high with side margins of 80 in all, drawn 400 by 50, gets min(50 / 100, 400 /
    // 80) = 0.5.
    if (margins.y == 0) return std::min(size.y / art.Size().y, size.x / margins.x);
    if (margins.x == 0) return std::min(size.x / art.Size().x, size.y / margins.y);
    return std::min({1.0f, size.x / margins.x, size.y / margins.y});
}

}  // namespace

void Image::SetSprite(Art value) {
    if (sprite == value) return;
    sprite = std::move(value);
    RectTransform::Of(Object()).Invalidate();
}

Vec2 Image::Measure(Vec2 room) {
    const Vec2 natural = sprite.Size();
    // Without a size there is no ratio to fit, and the division below would be by zero.
    if (natural.x <= 0 || natural.y <= 0) return {};
    if (sprite.IsSliced() || fit != ImageFit::Contain) return glm::min(natural, room);

    const RectTransform& rect = RectTransform::Of(Object());
    const float fitting = std::min(room.x / natural.x, room.y / natural.y);
    const bool oneSideGiven =
        rect.SizingAlong(Horizontal) == Sizing::Fixed || rect.SizingAlong(Vertical) == Sizing::Fixed;
    // With a side fixed the picture may grow: 100 by 50 in a room of 300 by 400 gives 300 by 150,
    // otherwise its natural size.
    return natural * (oneSideGiven ? fitting : std::min(fitting, 1.0f));
}

void Image::Paint(Painter& painter) {
    Rect area = RectTransform::Of(Object()).LocalRect();
    if (area.IsEmpty() || (!sprite && !solid)) return;

    const Vec2 natural = sprite.Size();
    if (natural.x > 0 && !sprite.IsSliced() && (fit == ImageFit::Contain || fit == ImageFit::Cover)) {
        const Vec2 ratio = area.Size() / natural;
        const float scale = fit == ImageFit::Contain ? std::min(ratio.x, ratio.y) : std::max(ratio.x, ratio.y);
        area = Rect::Around(area.Center(), natural * scale);
    }

    // Mirrors about the middle: with the centre at 50, x = 10 lands on 100 - 10 = 90.
    Painter brush = flipX ? painter.WithTransform({{-1, 0}, {0, 1}, {2 * area.Center().x, 0}}) : painter;
    if (fill.amount < 1) brush = brush.WithFill(area, fill);
    if (!sprite) {
        brush.Solid(area);
    } else if (sprite.IsSliced()) {
        brush.Sliced(sprite, area, {}, MarginScale(sprite, area.Size()));
    } else if (fit == ImageFit::Tile) {
        brush.Tiled(sprite, area, natural);
    } else {
        brush.Quad(sprite, area);
    }
}

}  // namespace glimmer::inline platform
