/*
 * Keeps a list of items drawn in a texture of the window's size and redraws only the boxes where
 * the list differs from what the texture holds. A frame runs `Begin`, the painting of the items,
 * `End` and then perhaps `Update`. `End` makes the texture and works out the boxes and costs;
 * `Update` draws them and records the list as held. As `Update` may be skipped, the last list and
 * the held one are recorded apart.
 */
#include "platform/graphics/rendering/part_picture.h"

#include <SDL.h>

#include "platform/graphics/screen.h"

namespace glimmer::inline platform {

PartPicture::PartPicture(SDL_Renderer& renderer, TextureCache& textures)
    : renderer(renderer), list(renderer, textures) {
    // A picture drawn onto a see-through one holds its colours multiplied by their strength, and so must be blended.
    SDL_RendererInfo info{};
    available = CanBlend(textures.White().texture, PremultipliedBlending()) &&
                SDL_GetRendererInfo(&renderer, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

Batcher& PartPicture::Begin(const Affine& worldToPixelsAtRest) {
    list.Begin(worldToPixelsAtRest, Color::Clear());
    return list;
}

void PartPicture::End() {
    list.End();
    // Starts inside out, so that the first item with any area sets both corners.
    Rect box{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Rect& item : list.ItemBounds()) {
        if (!item.IsEmpty()) box = {glm::min(box.min, item.min), glm::max(box.max, item.max)};
    }
    const Vec2i size = Screen::Size();
    const Rect screen{{}, size};
    reachesEdge = !box.IsEmpty() && (box.min.x <= screen.min.x || box.min.y <= screen.min.y ||
                                     box.max.x >= screen.max.x || box.max.y >= screen.max.y);
    // Rounded outwards to whole pixels: a box from 10.4 to 20.2 becomes 10 to 21.
    const Rect drawn = box.IsEmpty() ? Rect{} : Rect{glm::floor(box.min), glm::ceil(box.max)}.Intersection(screen);
    if (!drawn.IsEmpty()) {
        bounds = bounds.IsEmpty() ? drawn : Rect{glm::min(bounds.min, drawn.min), glm::max(bounds.max, drawn.max)};
    }
    // Made now, so that the window's list can name it.
    if (!picture || pictureSize != size) {
        picture.reset(
            Checked(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.x, size.y),
                    "make a picture of a part of the window"));
        pictureSize = size;
        held = false;
        // The box starts over with the new texture, instead of growing from what the old one held.
        bounds = drawn;
    }
    const auto costOf = [&](const std::vector<Rect>& within) {
        Batcher::Cost cost;
        for (const Rect& each : within) cost += list.CostWithin(each);
        return cost;
    };
    boxes = held ? list.ChangedBoxes(heldHashes, heldBounds) : std::vector<Rect>{screen};
    updateCost = costOf(boxes);
    // Must come before the last list is replaced below. After skipped updates, `updateCost` covers
    // all that changed since the picture was held, and this only the latest change.
    changeCost = lastHashes == heldHashes ? updateCost : costOf(list.ChangedBoxes(lastHashes, lastBounds));
    const std::span<const std::uint64_t> hashes = list.ItemHashes();
    if (hashes.size() != lastHashes.size()) {
        // Items are matched by their index, so another count of them starts every tally again.
        restless.assign(hashes.size(), 0);
    } else {
        for (std::size_t index = 0; index < hashes.size(); ++index) {
            restless[index] = hashes[index] != lastHashes[index] ? restless[index] + 1 : 0;
        }
    }
    lastHashes.assign(hashes.begin(), hashes.end());
    lastBounds.assign(list.ItemBounds().begin(), list.ItemBounds().end());
}

std::size_t PartPicture::RestlessBottom() const {
    // Changed in each of a few frames, over a tenth of the window, in the lowest third of the list.
    constexpr int Frames = 3;
    constexpr float LeastShare = 0.1f;
    const float window = static_cast<float>(pictureSize.x * pictureSize.y);
    std::size_t bottom = 0;
    // Of 10 items only the lowest 3 are looked at. If the one at index 2 qualifies, the result is
    // 3, which takes in the calmer items beneath it too.
    for (std::size_t index = 0; index < restless.size() / 3; ++index) {
        const Vec2 size = lastBounds[index].Size();
        if (restless[index] >= Frames && size.x * size.y >= LeastShare * window) bottom = index + 1;
    }
    return bottom;
}

void PartPicture::SetSampling(bool nearest) {
    if (picture) SDL_SetTextureScaleMode(picture.get(), nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

void PartPicture::Update() {
    if (boxes.empty()) return;
    SDL_Texture* const target = SDL_GetRenderTarget(&renderer);
    SDL_SetRenderTarget(&renderer, picture.get());
    for (const Rect& box : boxes) {
        // What lay there goes first: the items are blended onto a see-through picture.
        const Vec2i corner = box.min, extent = box.Size();
        const SDL_Rect area{corner.x, corner.y, extent.x, extent.y};
        SDL_RenderSetClipRect(&renderer, nullptr);
        // With blending on, a fill of zero strength would leave the old pixels standing.
        SDL_SetRenderDrawBlendMode(&renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(&renderer, 0, 0, 0, 0);
        SDL_RenderFillRect(&renderer, &area);
        list.SubmitWithin(box);
    }
    SDL_SetRenderTarget(&renderer, target);
    SDL_RenderSetClipRect(&renderer, nullptr);
    // A second call before the next `End` then draws nothing.
    boxes.clear();
    heldHashes.assign(list.ItemHashes().begin(), list.ItemHashes().end());
    heldBounds.assign(list.ItemBounds().begin(), list.ItemBounds().end());
    held = true;
}

void PartPicture::Drop() {
    picture.reset();
    pictureSize = {};
    bounds = {};
    // The next `End` makes a new texture and marks the whole window to be drawn.
    held = false;
    heldHashes.clear();
    heldBounds.clear();
    lastHashes.clear();
    lastBounds.clear();
    restless.clear();
}

}  // namespace glimmer::inline platform
