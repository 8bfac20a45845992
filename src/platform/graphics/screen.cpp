/*
 * Keeps the shared screen state up to date. The size and band setters store first and raise
 * `Resized` after, so listeners read the new values.
 */
#include "platform/graphics/screen.h"

namespace glimmer::inline platform {

void Screen::SetSize(Vec2i pixels) {
    pixels = glm::max(pixels, Vec2i(1));
    if (pixels == size) return;
    size = pixels;
    Resized.Raise();
}

void Screen::SetBottomBand(float height) {
    height = std::max(height, 0.0f);
    if (height == bottomBand) return;
    bottomBand = height;
    Resized.Raise();
}

float Screen::PixelsPerCanvasUnit() {
    // The smaller ratio wins, so the whole reference canvas fits: 1080x960 gives min(1, 0.5) =
    // 0.5.
    const Vec2 scale = Vec2(size) / ReferenceCanvas;
    return std::min(scale.x, scale.y);
}

void Screen::SetNeverSleep(bool never) {
    neverSleep = never;
    if (sleepControl) sleepControl(never);
}

void Screen::InstallSleepControl(std::function<void(bool never)> control) {
    sleepControl = std::move(control);
    if (sleepControl) sleepControl(neverSleep);
}

}  // namespace glimmer::inline platform
