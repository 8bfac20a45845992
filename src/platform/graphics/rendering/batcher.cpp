#include "platform/graphics/rendering/batcher.h"

#include <SDL.h>

#include "platform/graphics/screen.h"

namespace glimmer::inline platform {

void Batcher::Begin(const Affine& toPixels, Color background, std::vector<Batch>* copies) {
    batchCopies = copies;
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
    if (texture != batch.texture || additive != batch.additive || visible != batch.clip) {
        Flush();
        batch.texture = texture;
        batch.additive = additive;
        batch.clip = visible;
    }
    const int first = static_cast<int>(batch.vertices.size());
    for (int corner = first + 2; corner < first + cornerCount; ++corner) {
        for (const int index : {first, corner - 1, corner}) batch.indices.push_back(index);
    }
    batch.vertices.resize(first + cornerCount);
    return std::span(batch.vertices).subspan(first);
}

void Batcher::End() {
    Flush();
    SDL_RenderSetClipRect(&renderer, nullptr);
}

void Batcher::Flush() {
    if (!batch.indices.empty() && !batch.clip.IsEmpty()) {
        Submit(renderer, batch);
        if (batchCopies) batchCopies->push_back(batch);
        ++drawCalls;
    }
    batch.vertices.clear();
    batch.indices.clear();
}

void Batcher::Submit(SDL_Renderer& renderer, const Batch& batch) {
    const Vec2i corner = batch.clip.min, size = batch.clip.Size();
    const SDL_Rect clip{corner.x, corner.y, size.x, size.y};
    SDL_RenderSetClipRect(&renderer, size == Screen::Size() ? nullptr : &clip);
    SDL_SetTextureBlendMode(batch.texture, batch.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);

    const Vertex& first = batch.vertices.front();
    constexpr int Stride = sizeof(Vertex);
    SDL_RenderGeometryRaw(&renderer, batch.texture, &first.position.x, Stride,
                          reinterpret_cast<const SDL_Color*>(&first.color), Stride, &first.uv.x, Stride,
                          static_cast<int>(batch.vertices.size()), batch.indices.data(),
                          static_cast<int>(batch.indices.size()), sizeof(int));
}

}  // namespace glimmer::inline platform
