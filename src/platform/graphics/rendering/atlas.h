#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/rendering/sdl_handle.h"

namespace glimmer::inline platform {

/// Where a rasterised picture lies.
struct TextureRegion {
    SDL_Texture* texture = nullptr;
    /// The texture coordinates of the picture's bottom left, and from there to its top right.
    Vec2 uvOrigin, uvSpan;
    Vec2i size;
    /// No pixel of it lets anything through. Only big pictures are checked, since they cost the most to blend.
    bool opaque = false;
    /// Never the same for two bitmaps: a freed place can take another picture of the same size.
    std::uint64_t serial = 0;
};

/// Hands out rectangles of an area, in rows of like height, and takes them back.
class ShelfPacker {
public:
    explicit ShelfPacker(Vec2i area) : area(area) {}

    std::optional<Vec2i> Take(Vec2i size);
    void GiveBack(Vec2i corner, Vec2i size);
    bool IsEmpty() const { return shelves.empty(); }

private:
    struct Gap {
        int start, end;
    };
    struct Shelf {
        int top, height;
        /// From left to right.
        std::vector<Gap> gaps;
    };

    Vec2i area;
    std::vector<Shelf> shelves;
};

/// Keeps bitmaps in textures. Small ones share pages, so that a screenful of them is one draw call.
class Atlas {
public:
    /// The region is the caller's until the last copy goes, which must be before the atlas does.
    using Lease = std::shared_ptr<const TextureRegion>;

    explicit Atlas(SDL_Renderer& renderer);

    Lease Add(const Bitmap& bitmap);
    /// The longest side that `Add` takes.
    int LongestSide() const { return longestSide; }
    /// How many bitmaps have been sent to textures so far.
    int Uploads() const { return uploads; }
    /// For a texture outside the atlas whose pixels have changed.
    std::uint64_t NewSerial() { return ++serials; }

private:
    struct Page {
        SdlHandle<SDL_Texture> texture;
        Vec2i size;
        ShelfPacker packer;
        bool shared;
    };
    using Pages = std::list<Page>;
    /// The texture of a big picture's page that has gone, for the next picture of that size.
    struct Spare {
        SdlHandle<SDL_Texture> texture;
        Vec2i size;
    };

    std::pair<Pages::iterator, Vec2i> FindRoom(Vec2i size);

    SDL_Renderer& renderer;
    int longestSide;
    int uploads = 0;
    std::uint64_t serials = 0;
    Pages pages;
    /// Latest first.
    std::list<Spare> spares;
};

}  // namespace glimmer::inline platform
