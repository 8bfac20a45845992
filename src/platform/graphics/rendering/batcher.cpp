#include "platform/graphics/rendering/batcher.h"

#include <SDL.h>

#include "platform/graphics/screen.h"

namespace glimmer::inline platform {

void Batcher::Begin(const Affine& toPixels, Color background) {
    worldToPixels = toPixels;
    screen = visible = {{}, Screen::Size()};
    drawCalls = 0;
    textures.BeginFrame();

    const Pixel clear = ToPixel(background);
    SDL_SetRenderDrawColor(&renderer, clear.r, clear.g, clear.b, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(&renderer);
}

void Batcher::SetClip(const std::optional<Rect>& world) {
    visible = screen;
    if (!world) return;
    const Rect pixels = worldToPixels.Bounds(*world);
    visible = screen.Intersection({glm::round(pixels.min), glm::round(pixels.max)});
}

std::span<Batcher::Vertex> Batcher::AddPolygon(SDL_Texture* texture, bool additive, int cornerCount) {
    if (texture != batchTexture || additive != batchAdditive || visible != batchClip) {
        Flush();
        batchTexture = texture;
        batchAdditive = additive;
        batchClip = visible;
    }
    const int first = static_cast<int>(vertices.size());
    for (int corner = first + 2; corner < first + cornerCount; ++corner) {
        for (const int index : {first, corner - 1, corner}) indices.push_back(index);
    }
    vertices.resize(first + cornerCount);
    return std::span(vertices).subspan(first);
}

void Batcher::End() {
    Flush();
    SDL_RenderSetClipRect(&renderer, nullptr);
}

void Batcher::Flush() {
    if (!indices.empty() && !batchClip.IsEmpty()) {
        const Vec2i corner = batchClip.min, size = batchClip.Size();
        const SDL_Rect clip{corner.x, corner.y, size.x, size.y};
        SDL_RenderSetClipRect(&renderer, batchClip == screen ? nullptr : &clip);
        SDL_SetTextureBlendMode(batchTexture, batchAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);

        const Vertex& first = vertices.front();
        constexpr int Stride = sizeof(Vertex);
        SDL_RenderGeometryRaw(&renderer, batchTexture, &first.position.x, Stride,
                              reinterpret_cast<const SDL_Color*>(&first.color), Stride, &first.uv.x, Stride,
                              static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()),
                              sizeof(int));
        ++drawCalls;
    }
    vertices.clear();
    indices.clear();
}

}  // namespace glimmer::inline platform
