#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/graphics/rendering/batcher.h"
#include "platform/graphics/rendering/sdl_handle.h"

namespace glimmer::inline platform {

/// A part of the scene that moves as one, such as a popup on its way in, kept as a picture of the window's size of
/// how it looks at rest. However many layers it has, the window then blends it as one, wherever it stands, and only
/// what changed within it is drawn into the picture again.
class PartPicture {
public:
    PartPicture(SDL_Renderer& renderer, TextureCache& textures);
    PartPicture(const PartPicture&) = delete;
    PartPicture& operator=(const PartPicture&) = delete;

    /// Whether the renderer can blend a picture whose colours are multiplied by their strength; where it can't, the
    /// part is drawn item by item.
    bool IsAvailable() const { return available; }

    /// Starts the list of the part's items, to be painted with `Batcher::WorldToPixels` as it is at rest.
    Batcher& Begin(const Affine& worldToPixelsAtRest);
    void End();
    /// Of the latest list's items that move only for show, and of the rest.
    std::uint64_t Ambient() const { return list.FrameSignature().ambient; }
    std::uint64_t Steady() const { return list.FrameSignature().steady; }
    /// The whole pixels of the picture that its lists have drawn on since it was made: its box only grows, so that
    /// motion within it leaves the box where it is.
    Rect Bounds() const { return bounds; }
    /// Whether the latest list reaches the edge of the window, beyond which the picture holds nothing.
    bool ReachesEdge() const { return reachesEdge; }
    SDL_Texture* Texture() const { return picture.get(); }
    /// Of drawing the latest list whole, of bringing the picture up to date with it, and of doing so had the picture
    /// held the list before it: what keeping the picture up to date costs from now on.
    const Batcher::Cost& WholeCost() const { return list.FrameCost(); }
    const Batcher::Cost& UpdateCost() const { return updateCost; }
    const Batcher::Cost& ChangeCost() const { return changeCost; }
    /// How many items from the bottom of the latest list are better drawn by themselves: a big one low in the list
    /// that changes in every frame, such as rays turning behind a panel, would have the picture drawn again over it.
    std::size_t RestlessBottom() const;
    /// Blending the picture at its own size onto whole pixels samples the nearest pixel, which keeps it exact.
    void SetSampling(bool nearest);

    /// Draws into the picture whatever the latest list draws differently from what it holds. The renderer's target
    /// and clip are left as they were, but not its colour and blending for fills.
    void Update();
    /// Its pixels are lost.
    void Forget() { held = false; }
    /// Gives its memory back, once no part is shown.
    void Drop();

private:
    SDL_Renderer& renderer;
    Batcher list;
    SdlHandle<SDL_Texture> picture;
    Vec2i pictureSize;
    Rect bounds;
    bool reachesEdge = false;
    /// What `Update` draws again, and what that costs.
    std::vector<Rect> boxes;
    Batcher::Cost updateCost, changeCost;
    /// Of the list before.
    std::vector<std::uint64_t> lastHashes;
    std::vector<Rect> lastBounds;
    /// Of each item, for how many frames running it has changed.
    std::vector<int> restless;
    bool available = false;
    /// What the picture holds: each item's hash and box of pixels.
    std::vector<std::uint64_t> heldHashes;
    std::vector<Rect> heldBounds;
    bool held = false;
};

}  // namespace glimmer::inline platform
