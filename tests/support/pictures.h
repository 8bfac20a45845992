#pragma once

#include "platform/graphics/bitmap.h"

namespace glimmer {

/// Lighter at the bottom and to the right, so that a picture drawn out of place or upside down would show.
inline Bitmap Gradient(Vec2i size, std::uint8_t alpha, std::uint8_t blue = 90) {
    Bitmap bitmap(size);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            bitmap.At(x, y) = {static_cast<std::uint8_t>(255 * y / size.y), static_cast<std::uint8_t>(255 * x / size.x),
                               blue, alpha};
        }
    }
    return bitmap;
}

}  // namespace glimmer
