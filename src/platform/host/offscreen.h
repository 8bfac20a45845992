#pragma once

#include <filesystem>
#include <memory>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/rendering/batcher.h"

struct SDL_Renderer;

namespace glimmer::inline platform {

/// Draws the scene with no window, and only when asked, at the size of `Screen`. Video starts with the first picture:
/// OpenGL if there is any, otherwise software. Everything is there and sharp at once.
class Offscreen {
public:
    Offscreen();
    ~Offscreen();

    Bitmap Capture();
    /// What is on the target now, as another renderer of it may have drawn it.
    Bitmap ReadBack();
    /// Writes a PNG; throws if it can't.
    void Screenshot(const std::filesystem::path& file);

    /// Draws without reading the picture back.
    void Draw();
    /// For comparing our drawing with bare calls.
    SDL_Renderer* NativeRenderer();
    /// What the latest frame asked of the renderer.
    const Batcher::Cost& FrameCost();

private:
    struct Parts;

    Parts& Open();

    std::unique_ptr<Parts> parts;
};

}  // namespace glimmer::inline platform
