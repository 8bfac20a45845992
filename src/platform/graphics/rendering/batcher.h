#pragma once

#include <array>
#include <cstdint>
#include <functional>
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
        /// For a picture whose colours are already multiplied by their strength, as a list drawn onto a see-through
        /// picture leaves them.
        Premultiplied,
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
        /// A see-through colour covers the window, such as a popup's dimming: what lies under it is a picture kept
        /// from an earlier frame, copied darkened.
        bool veiled = false;
        /// Whether that picture is drawn again in this frame.
        bool beneathDrawn = false;
        /// While the veil holds still, what lies beneath is kept darkened. That picture is made a band a frame, and
        /// until it is whole each frame darkens all that lies beneath onto the window, as while the veil changes.
        bool darkenedWhole = false;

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

    /// Under a veil over the whole window, such as a popup's dimming, what lies beneath counts as motion for show: it
    /// is kept as a picture of as many bands across the window as this, and each frame draws again at most one band
    /// where it changed, so that each pixel is at most this many frames old, an eighth of a second. Thin bands leave
    /// more of a frame to the popup above, whose entrance the eye is on. Each frame copies that picture darkened in
    /// place of blending the veil over it, and draws what lies above the veil.
    static constexpr int BeneathStepFrames = 8;

    Batcher(SDL_Renderer& renderer, TextureCache& textures, Stills stills = Stills::Redrawn)
        : renderer(renderer), textures(textures), keepStillPart(stills == Stills::Kept) {}

    void Begin(const Affine& worldToPixels, Color background);
    /// Drops what has been added since `Begin`, which was painted only to have its pictures made.
    void Discard();
    /// In world units.
    void SetClip(const std::optional<Rect>& world);
    /// Adds a convex polygon of `region`'s texture, whose corners the caller must fill in at once.
    std::span<Vertex> AddPolygon(const TextureRegion& region, Blending blending, int cornerCount);
    /// Closes what one drawable painted, into the part of the signature that it belongs to.
    void EndItem(bool ambient);
    /// Closes an item that draws a picture of other items, whose pixels are those of lists with these hashes: of those
    /// that move only for show, and of the rest.
    void EndPart(std::uint64_t steady, std::uint64_t ambient);
    void End();
    /// Draws the frame's list onto the renderer's target. `copies`, if given, also gets every batch of it, and the
    /// list is drawn whole, without a kept picture.
    void Submit(std::vector<Batch>* copies = nullptr);
    /// Draws the whole list onto the target as far as it lies inside `within`, over what is there.
    void SubmitWithin(const Rect& within);
    /// The kept pictures' pixels are lost, or their items may draw differently without showing it in their polygons.
    void ForgetStillPart() {
        still.Drop();
        shown.held = false;
        beneath.held = false;
        shownVeiled.reset();
        veiled.bands = 0;
    }
    /// Whether the latest list would show the very pixels of the frame drawn last, although what lies under its veil
    /// has moved: that is drawn again only at the rate of ambient motion.
    bool ShowsWhatIsDrawn() const;
    /// In this frame, what lies under a veil is not drawn again where a picture holds it, as while what lies above
    /// the veil moves into place and draws the eye. Good until the next `Begin`.
    void HoldBeneath() { holdBeneath = true; }

    TextureCache& Textures() const { return textures; }
    const Affine& WorldToPixels() const { return worldToPixels; }
    /// The pixels that drawing can reach just now.
    const Rect& Visible() const { return visible; }
    /// Of the latest list.
    const Cost& FrameCost() const { return cost; }
    const Signature& FrameSignature() const { return signature; }
    std::span<const Batch> Batches() const { return std::span(batches).first(used); }
    /// Of each item of the latest list: a hash of what it drew, and the pixels that it drew on, as a box.
    std::span<const std::uint64_t> ItemHashes() const { return itemHashes; }
    std::span<const Rect> ItemBounds() const { return itemBounds; }
    /// The box, in whole pixels, outside which the first `count` items of this list draw the very pixels of `before`.
    std::optional<Rect> ChangedBox(std::span<const std::uint64_t> beforeHashes, std::span<const Rect> beforeBounds,
                                   std::size_t count) const;
    /// The boxes of pixels, as the items drew them, outside which this list draws the very pixels of `before`: fewer
    /// and larger than the items that changed, where they lie close together.
    std::vector<Rect> ChangedBoxes(std::span<const std::uint64_t> beforeHashes,
                                   std::span<const Rect> beforeBounds) const;
    /// Of the whole list, as far as it lies inside `within`.
    Cost CostWithin(const Rect& within) const { return CostOf({}, EndOfList(), within); }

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
    /// The box, in whole pixels, outside which this list draws the very pixels of the one on screen; none if that
    /// can't be told.
    std::optional<Rect> ChangedArea() const;
    void PlanChangedArea();
    void SubmitRange(Mark from, Mark to, std::vector<Batch>* copies, const std::optional<Rect>& within = {});
    void MakeStillPicture();
    /// Clears, or copies the kept still picture, and draws the items above it up to `to`.
    void DrawUpTo(Mark to, const std::optional<Rect>& within);
    /// Of the polygons that the item being closed drew: a hash of them, and the box of pixels that they drew on.
    std::pair<std::uint64_t, Rect> ItemDrawn() const;
    void CloseItem(std::uint64_t hash, const Rect& bounds);
    /// Calls `changed` with the box of each item, before and now, that the first `count` items of this list draw
    /// differently from `before`.
    void ForEachChange(std::span<const std::uint64_t> beforeHashes, std::span<const Rect> beforeBounds,
                       std::size_t count, const std::function<void(const Rect&)>& changed) const;
    /// The topmost item that lays one see-through colour over the whole window, if any.
    std::optional<std::size_t> FindVeil() const;
    void PlanVeil();
    void SubmitVeiled();
    /// Where the items that a picture made in this frame adds to it begin.
    Mark MadeFrom() const { return keptBefore > 0 ? itemEnds[keptBefore - 1] : Mark{}; }
    void CopyWhole(SDL_Texture* picture, const std::optional<Rect>& within);
    /// Makes `framePicture` for the window's size, if it is not.
    void UseFramePicture();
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
    std::optional<Rect> changed;
    SdlHandle<SDL_Texture> framePicture;
    Vec2i framePictureSize;

    struct Veil {
        std::size_t item = 0;
        Pixel color;
        /// The kept still picture holds all that lies beneath.
        bool fromStill = false;
        /// `framePicture` is drawn again in this frame: whole, or only in `box`, which lies in `band`.
        bool redraw = false;
        std::optional<Rect> box;
        int band = 0;
        /// The veil has the colour that the veiled picture was darkened with, over the same picture of what lies
        /// beneath, which is copied in place of darkening it again.
        bool steady = false;
        /// The veiled picture is made again from its first band.
        bool veiledWhole = false;
    };
    std::optional<Veil> veil;
    void FinishVeil(Veil& plan, Cost& part);
    /// Darkens `source` by the veil onto the target, all of it or only within a box.
    void Darken(SDL_Texture* source, const std::optional<Rect>& within);
    /// Makes `veiledPicture` for the window's size, if it is not.
    void UseVeiledPicture();
    /// What lies beneath the veil, darkened by it.
    SdlHandle<SDL_Texture> veiledPicture;
    Vec2i veiledPictureSize;
    struct Veiled {
        Pixel color;
        bool fromStill = false;
        /// How many bands across the window, from the top, it holds: a band a frame, so that no frame darkens the
        /// whole of it on top of its own work.
        int bands = 0;
        bool Whole() const { return bands == BeneathStepFrames; }
    };
    Veiled veiled;
    /// What `framePicture` holds when it holds what lay under a veil.
    struct Band {
        /// Of the items whose pixels it holds.
        std::vector<std::uint64_t> hashes;
        std::vector<Rect> bounds;
        int uploads = 0;
    };
    struct Beneath {
        std::array<Band, BeneathStepFrames> bands;
        std::uint64_t context = 0;
        bool held = false;
        /// The band to look at first in the next frame.
        int next = 0;
    };
    Rect BandArea(int band) const;
    /// Of the window's area, in windows.
    float ShareOfWindow(const Rect& box) const;
    /// The band now holds the first `count` items of this list.
    void Took(Band& band, std::size_t count) const;
    Beneath beneath;
    bool holdBeneath = false;
    /// Of the frame on screen, if it was veiled: what lay from the veil up, and where its beneath came from.
    struct ShownVeiled {
        std::vector<std::uint64_t> fromVeil;
        std::uint64_t context = 0;
        int uploads = 0;
        bool fromStill = false;
        Pixel color;
    };
    std::optional<ShownVeiled> shownVeiled;
    /// Of the triangles of a batch that reach into a box.
    std::vector<int> inBox;
    /// The blending that adds a picture to what is below it, if the renderer has it.
    std::optional<int> addedBlending;
};

}  // namespace glimmer::inline platform
