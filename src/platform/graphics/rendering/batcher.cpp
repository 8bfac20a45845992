#include "platform/graphics/rendering/batcher.h"

#include <functional>
#include <string_view>

#include <SDL.h>

#include "platform/graphics/screen.h"

namespace glimmer::inline platform {
namespace {

static_assert(sizeof(Batcher::Vertex) == 5 * sizeof(float), "vertices are hashed as bytes, so they have no padding");

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    return (hash ^ value) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
}

template <class T>
std::uint64_t HashOf(std::span<const T> values) {
    return std::hash<std::string_view>()({reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T)});
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// Of a triangle, in pixels, as far as it lies inside `clip`.
float ClippedArea(Vec2 a, Vec2 b, Vec2 c, const Rect& clip) {
    const Rect bounds{glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))};
    if (bounds.Intersection(clip) == bounds) return std::abs(Cross(b - a, c - a)) / 2;
    if (!bounds.Overlaps(clip)) return 0;
    std::vector<Vec2> shape{a, b, c}, kept;
    for (int side = 0; side < 4; ++side) {
        const int axis = side % 2;
        const float edge = side < 2 ? clip.min[axis] : clip.max[axis], sign = side < 2 ? 1.0f : -1.0f;
        kept.clear();
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const Vec2 from = shape[i], to = shape[(i + 1) % shape.size()];
            const float fromDepth = (from[axis] - edge) * sign, toDepth = (to[axis] - edge) * sign;
            if (fromDepth >= 0) kept.push_back(from);
            if ((fromDepth >= 0) != (toDepth >= 0)) kept.push_back(Lerp(from, to, fromDepth / (fromDepth - toDepth)));
        }
        std::swap(shape, kept);
    }
    float twice = 0;
    for (std::size_t i = 0; i < shape.size(); ++i) twice += Cross(shape[i], shape[(i + 1) % shape.size()]);
    return std::abs(twice) / 2;
}

}  // namespace

void Batcher::Begin(const Affine& toPixels, Color clearColor) {
    worldToPixels = toPixels;
    screen = visible = {{}, Screen::Size()};
    background = ToPixel(clearColor);
    used = 0;
    itemStart = {};
    signature = {.background = background, .size = Screen::Size()};
    textures.BeginFrame();
}

void Batcher::SetClip(const std::optional<Rect>& world) {
    visible = screen;
    if (!world) return;
    const Rect pixels = worldToPixels.Bounds(*world);
    visible = screen.Intersection({glm::round(pixels.min), glm::round(pixels.max)});
}

Batcher::Batch& Batcher::Open(SDL_Texture* texture, Blending blending) {
    if (used > 0) {
        Batch& last = batches[used - 1];
        if (last.texture == texture && last.blending == blending && last.clip == visible) return last;
    }
    if (used == batches.size()) batches.emplace_back();
    Batch& batch = batches[used++];
    batch.vertices.clear();
    batch.indices.clear();
    batch.texture = texture;
    batch.blending = blending;
    batch.clip = visible;
    return batch;
}

std::span<Batcher::Vertex> Batcher::AddPolygon(SDL_Texture* texture, Blending blending, int cornerCount) {
    Batch& batch = Open(texture, blending);
    const int first = static_cast<int>(batch.vertices.size());
    for (int corner = first + 2; corner < first + cornerCount; ++corner) {
        for (const int index : {first, corner - 1, corner}) batch.indices.push_back(index);
    }
    batch.vertices.resize(first + cornerCount);
    return std::span(batch.vertices).subspan(first);
}

void Batcher::EndItem(bool ambient) {
    std::uint64_t& hash = ambient ? signature.ambient : signature.steady;
    for (std::size_t index = itemStart.batch; index < used; ++index) {
        const Batch& batch = batches[index];
        const std::size_t from = index == itemStart.batch ? itemStart.vertex : 0;
        if (from == batch.vertices.size()) continue;
        hash = Mix(hash, reinterpret_cast<std::uintptr_t>(batch.texture));
        hash = Mix(hash, static_cast<std::uint64_t>(batch.blending));
        hash = Mix(hash, HashOf(std::span<const Rect>(&batch.clip, 1)));
        hash = Mix(hash, HashOf(std::span<const Vertex>(batch.vertices).subspan(from)));
    }
    itemStart = used == 0 ? Mark{} : Mark{used - 1, batches[used - 1].vertices.size()};
}

void Batcher::End() {
    SDL_RenderSetClipRect(&renderer, nullptr);
    // Uploads can change what a texture shows without changing a vertex.
    const int uploads = textures.Uploads();
    signature.uploads = uploads;
    Measure();
    cost.uploads = uploads - std::exchange(uploadsBefore, uploads);
}

void Batcher::Submit(std::vector<Batch>* copies) {
    if (cost.cleared) {
        SDL_SetRenderDrawColor(&renderer, background.r, background.g, background.b, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(&renderer);
    }
    for (const Batch& batch : Batches()) {
        if (batch.indices.empty() || batch.clip.IsEmpty()) continue;
        Submit(renderer, batch);
        if (copies) copies->push_back(batch);
    }
    SDL_RenderSetClipRect(&renderer, nullptr);
}

void Batcher::Measure() {
    cost = {};
    const float window = std::max(screen.Size().x * screen.Size().y, 1.0f);
    for (const Batch& batch : Batches()) {
        if (batch.indices.empty() || batch.clip.IsEmpty()) continue;
        ++cost.drawCalls;
        float area = 0;
        for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
            area +=
                ClippedArea(batch.vertices[batch.indices[i]].position, batch.vertices[batch.indices[i + 1]].position,
                            batch.vertices[batch.indices[i + 2]].position, batch.clip);
        }
        cost.covered += area / window;
        if (batch.blending != Blending::Opaque) cost.blended += area / window;
    }
    const auto first = std::ranges::find_if(Batches(), [](const Batch& batch) { return !batch.indices.empty(); });
    cost.cleared = first == Batches().end() || !CoversScreen(*first);
}

bool Batcher::CoversScreen(const Batch& batch) const {
    // The first polygon is drawn first: an upright opaque rectangle over the whole window leaves nothing to clear.
    if (batch.blending != Blending::Opaque || batch.clip != screen || batch.vertices.size() < 4) return false;
    if (batch.indices.size() < 6 || batch.indices[0] != 0 || batch.indices[2] != 2 || batch.indices[5] != 3) {
        return false;
    }
    Rect bounds{batch.vertices[0].position, batch.vertices[0].position};
    for (int corner = 1; corner < 4; ++corner) {
        bounds = {glm::min(bounds.min, batch.vertices[corner].position),
                  glm::max(bounds.max, batch.vertices[corner].position)};
    }
    for (int corner = 0; corner < 4; ++corner) {
        const Vec2 at = batch.vertices[corner].position;
        const bool onCorner =
            (at.x == bounds.min.x || at.x == bounds.max.x) && (at.y == bounds.min.y || at.y == bounds.max.y);
        if (!onCorner) return false;
    }
    return bounds.min.x <= screen.min.x && bounds.min.y <= screen.min.y && bounds.max.x >= screen.max.x &&
           bounds.max.y >= screen.max.y;
}

void Batcher::Submit(SDL_Renderer& renderer, const Batch& batch) {
    const Vec2i corner = batch.clip.min, size = batch.clip.Size();
    const SDL_Rect clip{corner.x, corner.y, size.x, size.y};
    SDL_RenderSetClipRect(&renderer, size == Screen::Size() ? nullptr : &clip);
    constexpr SDL_BlendMode Modes[] = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD, SDL_BLENDMODE_NONE};
    SDL_SetTextureBlendMode(batch.texture, Modes[static_cast<int>(batch.blending)]);

    const Vertex& first = batch.vertices.front();
    constexpr int Stride = sizeof(Vertex);
    SDL_RenderGeometryRaw(&renderer, batch.texture, &first.position.x, Stride,
                          reinterpret_cast<const SDL_Color*>(&first.color), Stride, &first.uv.x, Stride,
                          static_cast<int>(batch.vertices.size()), batch.indices.data(),
                          static_cast<int>(batch.indices.size()), sizeof(int));
}

}  // namespace glimmer::inline platform
