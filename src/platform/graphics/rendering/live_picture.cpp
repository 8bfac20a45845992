/*
 * Gives back the stored frame, shrunk where another size is asked for.
 */
#include "platform/graphics/rendering/live_picture.h"

#include <stdexcept>

namespace glimmer::inline platform {

Bitmap LivePicture::Rasterise(Vec2i pixels) const {
    if (frame.IsEmpty()) return Bitmap(pixels);
    return pixels == frame.size ? frame : frame.Shrunk(pixels);
}

void LivePicture::SetFrame(Bitmap next) {
    // Checked first: a refused frame leaves the old one and its version.
    if (next.size != size) throw std::invalid_argument("a frame of another size");
    frame = std::move(next);
    ++version;
}

}  // namespace glimmer::inline platform
