#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/rendering/texture_cache.h"

namespace glimmer::inline platform {

/// Gathers a frame's polygons into as few calls as their textures, blending and clips allow, and hands them to the
/// renderer when asked: a frame that shows what is on screen already need not be drawn.
class Batcher {
public:
    /// Positions are pixels from the top left.
    struct Vertex {
        Vec2 position, uv;
        Pixel color;
    };

    enum class Blending {
        Normal,
        /// Adds light in place of covering.
        Additive,
        /// Covers whatever is below: the cheapest, for pictures that have no see-through pixel.
        Opaque,
    };

    /// What one call draws.
    struct Batch {
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        SDL_Texture* texture = nullptr;
        Blending blending = Blending::Normal;
        Rect clip;
    };

    /// What a frame asks of the renderer. Areas are in windows: 1 is every pixel of the window once.
    struct Cost {
        int drawCalls = 0;
        float covered = 0, blended = 0;
        /// Pictures sent to textures since the frame before.
        int uploads = 0;
        /// Whether the window is cleared first, which is needless when an opaque picture covers it.
        bool cleared = true;
    };

    /// Tells one frame's list from another's. Equal lists over the same textures make equal pixels.
    struct Signature {
        /// Of what ambient drawables painted, and of the rest.
        std::uint64_t ambient = 0, steady = 0;
        Pixel background;
        Vec2i size;
        int uploads = 0;

        bool operator==(const Signature&) const = default;
    };

    static void Submit(SDL_Renderer& renderer, const Batch& batch);

    Batcher(SDL_Renderer& renderer, TextureCache& textures) : renderer(renderer), textures(textures) {}

    void Begin(const Affine& worldToPixels, Color background);
    /// In world units.
    void SetClip(const std::optional<Rect>& world);
    /// Adds a convex polygon, whose corners the caller must fill in at once.
    std::span<Vertex> AddPolygon(SDL_Texture* texture, Blending blending, int cornerCount);
    /// Closes what one drawable painted, into the part of the signature that it belongs to.
    void EndItem(bool ambient);
    void End();
    /// Draws the frame's list onto the renderer's target. `copies`, if given, also gets every batch of it.
    void Submit(std::vector<Batch>* copies = nullptr);

    TextureCache& Textures() const { return textures; }
    const Affine& WorldToPixels() const { return worldToPixels; }
    /// The pixels that drawing can reach just now.
    const Rect& Visible() const { return visible; }
    /// Of the latest list.
    const Cost& FrameCost() const { return cost; }
    const Signature& FrameSignature() const { return signature; }
    std::span<const Batch> Batches() const { return std::span(batches).first(used); }

private:
    struct Mark {
        std::size_t batch = 0, vertex = 0;
    };

    Batch& Open(SDL_Texture* texture, Blending blending);
    void Measure();
    bool CoversScreen(const Batch& batch) const;

    SDL_Renderer& renderer;
    TextureCache& textures;
    Affine worldToPixels;
    Rect screen, visible;
    Pixel background;

    /// The first `used` are this frame's; the rest keep their storage for later frames.
    std::vector<Batch> batches;
    std::size_t used = 0;
    Mark itemStart;
    Cost cost;
    Signature signature;
    int uploadsBefore = 0;
};

}  // namespace glimmer::inline platform
