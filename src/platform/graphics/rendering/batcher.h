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
        /// Only the box around what changed since the frame on screen is drawn, into a picture of the window that
        /// holds that frame, and the picture is then copied to the window.
        bool onlyChanged = false;
        /// A veil over the whole window, such as a popup's dimming, is drawn as a darkened copy of a picture of what
        /// lies under it, in place of blending it over all that.
        bool veiled = false;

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
        /// from then on as that picture, in one unblended copy. Where little changes from one frame to the next, only
        /// the box around it is drawn again.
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
    /// The kept pictures' pixels are lost, or their items may draw differently without showing it in their polygons.
    void ForgetStillPart() {
        still.Drop();
        shown.held = false;
        beneath.known = false;
    }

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
    /// The list that is on screen, as far as the next frame needs it to tell what changed.
    struct Shown {
        std::vector<std::uint64_t> hashes;
        std::vector<Rect> bounds;
        std::uint64_t context = 0;
        int uploads = 0;
        bool known = false;
        /// `framePicture` holds its pixels.
        bool held = false;
    };

    /// Of the polygons from `from` up to `to`, as far as they lie inside `within`.
    Cost CostOf(Mark from, Mark to, const std::optional<Rect>& within = {}) const;
    void Measure();
    std::uint64_t Context() const;
    void PlanStillPart();
    /// A few boxes, in whole pixels, outside which the items `now` draw the very pixels of those `before`, which lay
    /// in `beforeBounds`.
    std::vector<Rect> BoxesBetween(std::span<const std::uint64_t> before, std::span<const Rect> beforeBounds,
                                   std::span<const std::uint64_t> now, std::span<const Rect> nowBounds) const;
    /// Between this list and the one on screen; none if that can't be told.
    std::optional<std::vector<Rect>> ChangedBoxes() const;
    /// What drawing only `boxes` costs, with one copy of the window's picture after.
    Cost BoxedCost(const std::vector<Rect>& boxes) const;
    /// The topmost item that veils the whole window in one colour, above at least one other.
    std::optional<std::size_t> FindVeil() const;
    /// What drawing the frame under `veil` costs, and how.
    std::optional<Cost> VeiledCost(std::size_t item);
    void PlanCheapest();
    void SubmitRange(Mark from, Mark to, std::vector<Batch>* copies, const std::optional<Rect>& within = {});
    /// Draws the list up to `to` onto the target, from the kept picture if there is one: whole, or only in `boxes`.
    void DrawUpTo(Mark to, const std::optional<std::vector<Rect>>& boxes);
    void DrawVeiled(SDL_Texture* target);
    void MakeStillPicture();
    /// Where the items that a picture made in this frame adds to it begin.
    Mark MadeFrom() const { return keptBefore > 0 ? itemEnds[keptBefore - 1] : Mark{}; }
    void CopyWhole(SDL_Texture* picture, const std::optional<Rect>& within);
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
    /// The pixels that each item drew on, as a box; empty if none.
    std::vector<Rect> itemBounds;
    Cost cost;
    Signature signature;
    int uploadsBefore = 0;

    bool keepStillPart;
    StillPart still;
    SdlHandle<SDL_Texture> stillPicture;
    Vec2i stillPictureSize;
    /// How many items the picture held, still good, before this frame.
    std::size_t keptBefore = 0;

    Shown shown;
    /// This frame draws into `framePicture`: all of it, or only `changed`.
    bool intoFramePicture = false;
    std::optional<std::vector<Rect>> changed;
    SdlHandle<SDL_Texture> framePicture;
    Vec2i framePictureSize;

    /// How this frame draws what lies under its veil.
    struct Veil {
        std::size_t item = 0;
        Pixel color;
        /// The kept picture holds all that lies under it.
        bool fromStill = false;
        /// `framePicture` holds the frame on screen, and becomes `beneathPicture`.
        bool takesFramePicture = false;
        /// Only these are drawn again in `beneathPicture`; all of it if none.
        std::optional<std::vector<Rect>> boxes;
    };
    std::optional<Veil> veil;
    /// What lies under the veil, and the items that it holds, as `shown` does for the window.
    SdlHandle<SDL_Texture> beneathPicture;
    Vec2i beneathPictureSize;
    Shown beneath;
    int framesUnveiled = 0;
    /// How the renderer adds a darkened copy to a colour, once asked; `SDL_BLENDMODE_INVALID` if it can't.
    std::optional<int> veilBlending;
};

}  // namespace glimmer::inline platform
