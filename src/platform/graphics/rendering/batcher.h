#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/rendering/sdl_handle.h"
#include "platform/graphics/rendering/still_part.h"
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
        /// Of the list's items, how many from the bottom are drawn as one picture kept from an earlier frame.
        int itemsKept = 0;
        /// Whether that picture is made in this frame.
        bool keptMade = false;

        Cost& operator+=(const Cost& other);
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
    /// Of the triangles whose indices lie from `firstIndex` up to `endIndex`.
    static void Submit(SDL_Renderer& renderer, const Batch& batch, std::size_t firstIndex, std::size_t endIndex);

    enum class Stills {
        /// Every frame draws its whole list, as a comparison with the same triangles handed to SDL must.
        Redrawn,
        /// The bottom of the list that has stopped changing is drawn into a picture of the window's size once, and
        /// from then on as that picture, in one unblended copy.
        Kept,
    };

    Batcher(SDL_Renderer& renderer, TextureCache& textures, Stills stills = Stills::Redrawn)
        : renderer(renderer), textures(textures), keepStillPart(stills == Stills::Kept) {}

    void Begin(const Affine& worldToPixels, Color background);
    /// In world units.
    void SetClip(const std::optional<Rect>& world);
    /// Adds a convex polygon of `region`'s texture, whose corners the caller must fill in at once.
    std::span<Vertex> AddPolygon(const TextureRegion& region, Blending blending, int cornerCount);
    /// Closes what one drawable painted, into the part of the signature that it belongs to.
    void EndItem(bool ambient);
    void End();
    /// Draws the frame's list onto the renderer's target. `copies`, if given, also gets every batch of it, and the
    /// list is drawn whole, without a kept picture.
    void Submit(std::vector<Batch>* copies = nullptr);
    /// The kept picture's pixels are lost, or its items may draw differently without showing it in their polygons.
    void ForgetStillPart() { still.Drop(); }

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
        std::size_t batch = 0, vertex = 0, index = 0;
    };

    Batch& Open(SDL_Texture* texture, Blending blending);
    Mark EndOfList() const;
    /// Of the polygons from `from` up to `to`.
    Cost CostOf(Mark from, Mark to) const;
    void Measure();
    void PlanStillPart();
    void SubmitRange(Mark from, Mark to, std::vector<Batch>* copies);
    void MakeStillPicture();
    bool CoversScreen(const Batch& batch) const;
    bool ListNeedsClear() const;

    SDL_Renderer& renderer;
    TextureCache& textures;
    Affine worldToPixels;
    Rect screen, visible;
    Pixel background;

    /// The first `used` are this frame's; the rest keep their storage for later frames.
    std::vector<Batch> batches;
    std::size_t used = 0;
    Mark itemStart;
    /// Mixed from the pictures of what the item being painted has drawn so far.
    std::uint64_t itemPictures = 0;
    /// Where each of this frame's items ends, and a hash of what it drew.
    std::vector<Mark> itemEnds;
    std::vector<std::uint64_t> itemHashes;
    Cost cost;
    Signature signature;
    int uploadsBefore = 0;

    bool keepStillPart;
    StillPart still;
    SdlHandle<SDL_Texture> stillPicture;
    Vec2i stillPictureSize;
};

}  // namespace glimmer::inline platform
