#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/rendering/texture_cache.h"

namespace glimmer::inline platform {

/// Gathers polygons, and hands them to the renderer in as few calls as their textures, blending and clips allow.
class Batcher {
public:
    /// Positions are pixels from the top left.
    struct Vertex {
        Vec2 position, uv;
        Pixel color;
    };

    /// What one call draws.
    struct Batch {
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        SDL_Texture* texture = nullptr;
        bool additive = false;
        Rect clip;
    };

    static void Submit(SDL_Renderer& renderer, const Batch& batch);

    Batcher(SDL_Renderer& renderer, TextureCache& textures) : renderer(renderer), textures(textures) {}

    /// `copies`, if given, also gets every batch of the frame.
    void Begin(const Affine& worldToPixels, Color background, std::vector<Batch>* copies = nullptr);
    /// In world units.
    void SetClip(const std::optional<Rect>& world);
    /// Adds a convex polygon, whose corners the caller must fill in at once.
    std::span<Vertex> AddPolygon(SDL_Texture* texture, bool additive, int cornerCount);
    void End();

    TextureCache& Textures() const { return textures; }
    const Affine& WorldToPixels() const { return worldToPixels; }
    /// The pixels that drawing can reach just now.
    const Rect& Visible() const { return visible; }
    /// Of the latest frame.
    int DrawCalls() const { return drawCalls; }

private:
    void Flush();

    SDL_Renderer& renderer;
    TextureCache& textures;
    Affine worldToPixels;
    Rect screen, visible;

    Batch batch;
    std::vector<Batch>* batchCopies = nullptr;
    int drawCalls = 0;
};

}  // namespace glimmer::inline platform
