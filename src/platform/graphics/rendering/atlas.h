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
    /// Down to the bottom of the lowest shelf: what a smaller area must keep.
    int UsedHeight() const { return shelves.empty() ? 0 : shelves.back().top + shelves.back().height; }
    /// Shelves stay where they are; the area may not cut one.
    void SetHeight(int height) { area.y = height; }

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

    /// `own`: on a page of its own even if small, as the part of a big picture is, which is then checked for
    /// see-through pixels like any big picture. `reserved`: its texture was asked for with `Reserve`.
    Lease Add(const Bitmap& bitmap, bool own = false, bool reserved = false);
    /// Makes ahead the texture that a bitmap of `size` will need, if it goes on a page of its own and no spare texture
    /// of that size is free: making it takes a few milliseconds, which the frame that sends the bitmap then spares.
    /// True if a texture was made. What is not used soon goes as any spare does.
    bool Reserve(Vec2i size, bool own = false);
    /// The picture that a texture was reserved for is not coming.
    void Unreserve(Vec2i size, bool own = false);
    /// Whether `Add` would find its texture made, for a bitmap of `size`.
    bool IsReadyFor(Vec2i size, bool own = false) const;
    /// Once a frame, before it is painted. Shared pages are only as tall as what they hold needs, in steps: this gives
    /// back the steps that have stayed empty for a while, the textures that pages left when they grew, and spares no
    /// picture wanted.
    /// Regions may move, and stay good until the next call.
    void Trim();
    /// Of all the textures, pages and spares.
    std::size_t Bytes() const;
    /// How many texture bytes have been given back so far.
    std::size_t FreedBytes() const { return freedBytes; }
    /// The longest side that `Add` takes.
    int LongestSide() const { return longestSide; }
    /// How many bitmaps have been sent to textures so far.
    int Uploads() const { return uploads; }
    /// For a texture outside the atlas whose pixels have changed.
    std::uint64_t NewSerial() { return ++serials; }

private:
    /// A region of a shared page, which the atlas moves when the page changes size.
    struct Placed {
        TextureRegion* region;
        Vec2i corner;
    };
    struct Page {
        SdlHandle<SDL_Texture> texture;
        Vec2i size;
        ShelfPacker packer;
        bool shared;
        std::vector<Placed> placed;
        /// Trims in a row that found it taller than what it holds needs.
        int tallFor = 0;
    };
    using Pages = std::list<Page>;
    /// The texture of a big picture's page that has gone, for the next picture of that size.
    struct Spare {
        SdlHandle<SDL_Texture> texture;
        Vec2i size;
        /// Frames since it was put aside.
        int idle = 0;
        /// Made or kept by `Reserve` for a picture on its way.
        bool promised = false;
    };

    /// OpenGL's own reading of a texture, and copying from one to another where the driver can, which need no
    /// framebuffer: the renderer keeps one for each size that it has drawn into, which holds on to the last texture
    /// drawn into even once that is destroyed.
    struct TextureReader {
        void (*getTexImage)(unsigned target, int level, unsigned format, unsigned type, void* pixels) = nullptr;
        void (*pixelStore)(unsigned name, int value) = nullptr;
        void (*copyImage)(unsigned from, unsigned fromTarget, int fromLevel, int fromX, int fromY, int fromZ,
                          unsigned to, unsigned toTarget, int toLevel, int toX, int toY, int toZ, int width, int height,
                          int depth) = nullptr;
        void (*getInteger)(unsigned name, int* value) = nullptr;
        unsigned (*getError)() = nullptr;

        static TextureReader Of(SDL_Renderer& renderer);
        explicit operator bool() const { return getTexImage && pixelStore; }
        /// False if the renderer would not bind it.
        bool Read(SDL_Texture* texture, Bitmap& into) const;
        /// The pixels from the top left up to `size`, without their leaving the driver. False where it can't.
        bool Copy(SDL_Texture* from, SDL_Texture* to, Vec2i size) const;

    private:
        /// OpenGL's name of the texture, or 0.
        unsigned NameOf(SDL_Texture* texture) const;
    };

    static bool IsShared(Vec2i paddedSize, bool own);
    /// Of the spares that nobody was promised, drops the oldest beyond the few kept.
    void KeepFewSpares();
    std::pair<Pages::iterator, Vec2i> FindRoom(Vec2i size, bool own, bool reserved);
    SdlHandle<SDL_Texture> NewTexture(Vec2i size, bool target);
    /// Copies what the page holds into a texture of `height` rows, and moves its regions there.
    void Resize(Page& page, int height);
    void Place(const Page& page, const Placed& placed) const;

    SDL_Renderer& renderer;
    /// Where the renderer lets a texture be read, pages move by way of memory, and are never drawn into.
    TextureReader reader;
    int longestSide;
    int uploads = 0;
    std::uint64_t serials = 0;
    std::size_t freedBytes = 0;
    Pages pages;
    /// Latest first.
    std::list<Spare> spares;
    /// Of pages that grew in this frame: polygons drawn before still show them.
    std::vector<SdlHandle<SDL_Texture>> outgrown;
};

}  // namespace glimmer::inline platform
