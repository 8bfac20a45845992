#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/drawable.h"
#include "platform/graphics/rendering/batcher.h"
#include "platform/graphics/rendering/part_picture.h"
#include "platform/graphics/rendering/texture_cache.h"

namespace glimmer::inline platform {

/// How a frame's list differs from the one last drawn.
enum class FrameChange {
    /// It would draw the very pixels that are on screen.
    None,
    /// Only what moves for show has moved.
    Ambient,
    Some,
};

/// Draws what the main camera sees onto the renderer's target, which has the size of `Screen`.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer& renderer, TextureCache::Pace pace, Batcher::Stills stills = Batcher::Stills::Redrawn);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Works out this frame's list, and draws it. `copies` lets a benchmark hand the very same triangles to SDL again,
    /// for as long as the textures that they name live.
    void Draw(std::vector<Batcher::Batch>* copies = nullptr);
    /// Works out this frame's list without drawing it.
    FrameChange Prepare();
    /// Draws the list that `Prepare` made.
    void Submit(std::vector<Batcher::Batch>* copies = nullptr);
    /// The next list counts as changed, whatever it holds: the window's pixels are lost, and perhaps the kept
    /// picture's.
    void Forget() {
        drawn.reset();
        batcher.ForgetStillPart();
        partPicture.Forget();
    }

    const TextureCache& Textures() const { return textures; }
    int DrawCalls() const { return batcher.FrameCost().drawCalls; }
    /// Of the latest list, whether it was drawn or not.
    const Batcher::Cost& FrameCost() const { return batcher.FrameCost(); }
    /// Whether the latest list drew the part that came to rest last as one picture.
    bool DrewPartAsPicture() const { return partDrawn; }

private:
    /// Where it stands in the world, if not where its object does. Unless `track`, where it is painted does not count
    /// as where it was drawn.
    void Paint(const DrawItem& item, Batcher& into, const Affine* world, bool track = true);
    /// Makes the pictures of what is coming to rest at the sizes that they will have in place, and draws nothing.
    void PaintAtRest(std::span<const DrawItem> items);
    /// Of the items, those that the part's picture stands for: the first run of them that lies under what moves.
    std::span<const DrawItem> PartOf(std::span<const DrawItem> items) const;
    /// Paints them into the part's picture as they are at rest, and the picture where they are; or else item by item.
    /// Those at its bottom that keep changing much are painted by themselves.
    void PaintPart(std::span<const DrawItem> whole);
    static bool HasComeToRest(Drawable& drawable, const Affine& place);
    /// The same, without counting this as where it was drawn.
    static bool IsResting(const Drawable& drawable, const Affine& place);

    TextureCache textures;
    Batcher batcher;
    /// Of the list that is on the target.
    std::optional<Batcher::Signature> drawn;
    std::vector<ComingToRest> comingToRest;
    /// The latest part announced to come to rest, for as long as it is shown.
    std::optional<ComingToRest> part;
    PartPicture partPicture;
    /// Stands for the part's picture in the list; its serial never changes, since the hashes of what the picture holds
    /// tell its pixels, and every raster's serial is its own.
    TextureRegion partRegion;
    /// The part is in this frame's list, and it is drawn as its picture.
    bool partShown = false, partDrawn = false;
    /// Of what in the part moves for more than show, in the latest list.
    std::uint64_t partSteady = 0;
    /// How many of the part's items, from the bottom, are drawn by themselves.
    std::size_t partBottom = 0;
    /// Its picture is yet to be made.
    bool partFresh = false;
    /// Since it was announced.
    int partFrames = 0;
    /// How it is drawn, and for how many frames running the other way would have cost less.
    struct PartMode {
        bool asPicture = true;
        int against = 0;
    };
    PartMode partMode;
};

}  // namespace glimmer::inline platform
