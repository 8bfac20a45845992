#pragma once

#include "platform/graphics/rendering/batcher.h"
#include "platform/graphics/rendering/texture_cache.h"

namespace glimmer::inline platform {

class Drawable;
struct DrawItem;

/// Draws what the main camera sees onto the renderer's target, which has the size of `Screen`.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer& renderer, TextureCache::Pace pace)
        : textures(renderer, pace), batcher(renderer, textures) {}

    /// `copies` lets a benchmark hand the very same triangles to SDL again.
    void Draw(std::vector<Batcher::Batch>* copies = nullptr);

    const TextureCache& Textures() const { return textures; }
    int DrawCalls() const { return batcher.DrawCalls(); }

private:
    void Paint(const DrawItem& item);
    static bool HasComeToRest(Drawable& drawable, const Affine& place);

    TextureCache textures;
    Batcher batcher;
};

}  // namespace glimmer::inline platform
