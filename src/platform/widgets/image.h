#pragma once

#include "platform/graphics/art.h"
#include "platform/graphics/drawable.h"
#include "platform/graphics/painter.h"
#include "platform/widgets/rect_transform.h"

namespace glimmer::inline platform {

/// How a picture without slices meets a rectangle of another shape. One with slices always stretches.
enum class ImageFit { Contain, Cover, Stretch, Tile };

/// A picture in its object's rectangle. The pointer passes through it; see `HitArea`.
class Image final : public Drawable, public Measurable {
public:
    explicit Image(Art sprite = {}, ImageFit fit = ImageFit::Contain) : fit(fit), sprite(std::move(sprite)) {}

    ImageFit fit;
    Fill fill;
    bool flipX = false;
    /// Paints plain `color` while it has no picture.
    bool solid = false;

    const Art& Sprite() const { return sprite; }
    void SetSprite(Art value);

    Vec2 Measure(Vec2 room) override;
    void Paint(Painter& painter) override;

private:
    Art sprite;
};

}  // namespace glimmer::inline platform
