#pragma once

#include <limits>

#include "platform/graphics/bitmap.h"

namespace glimmer::inline platform {

/// Whatever can be turned into pixels at any size: a piece of art, a block of text.
class Picture {
public:
    virtual ~Picture() = default;

    /// In canvas units; zero if there is nothing to draw.
    virtual Vec2 Size() const = 0;
    /// `pixels` has the picture's proportions, but for rounding.
    virtual Bitmap Rasterise(Vec2i pixels) const = 0;
    /// The pixels from `from` up to `to`, counted from the top left, of what `Rasterise(pixels)` makes.
    virtual Bitmap RasterisePart(Vec2i pixels, Vec2i from, Vec2i to) const { return Rasterise(pixels).Cut(from, to); }
    /// Whether `Rasterise` may run on another thread, once `Size` has been asked.
    virtual bool IsThreadSafe() const { return false; }
    /// The pixels per canvas unit beyond which it has no more detail to give.
    virtual float FinestScale() const { return std::numeric_limits<float>::max(); }
    /// A `LivePicture`, whose pixels change.
    virtual bool IsLive() const { return false; }
};

}  // namespace glimmer::inline platform
