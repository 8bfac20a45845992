#include "platform/graphics/screen.h"

namespace glimmer::inline platform {

void Screen::SetSize(Vec2i pixels) {
    pixels = glm::max(pixels, Vec2i(1));
    if (pixels == size) return;
    size = pixels;
    Resized.Raise();
}

float Screen::PixelsPerCanvasUnit() {
    const Vec2 scale = Vec2(size) / ReferenceCanvas;
    return std::min(scale.x, scale.y);
}

}  // namespace glimmer::inline platform
