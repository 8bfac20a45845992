#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/graphics/rendering/atlas.h"
#include "platform/graphics/rendering/picture.h"
#include "platform/graphics/rendering/sdl_handle.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/task.h"

namespace glimmer::inline platform {

/// Pictures at the sizes they are drawn at. A size that holds still gets pixels of its own, and so is sharp; a size
/// that keeps changing borrows from a ladder of doublings, so a tween rasterises once or twice and not in every frame.
class TextureCache : public Tracked {
public:
    enum class Pace {
        /// Frames follow each other, and none may wait for a big picture.
        Live,
        /// Each frame stands alone and must be complete.
        Still,
    };

    struct Request {
        /// Pixels per canvas unit of the picture.
        float scale = 1;
        bool grey = false;
        /// The ladder will do, however long the size holds.
        bool rough = false;
    };

    static constexpr std::size_t DefaultBudget = std::size_t{160} << 20;

    /// Empty in an undrawn run.
    static inline Ref<TextureCache> OfWindow;

    /// Beyond `budget` bytes, what has gone unused the longest is dropped.
    TextureCache(SDL_Renderer& renderer, Pace pace, std::size_t budget = DefaultBudget);

    /// Regions stay good until the next call of this.
    void BeginFrame();
    /// Null for an empty picture.
    const TextureRegion* Find(const std::shared_ptr<Picture>& picture, Request request);
    const TextureRegion& White() const { return *white; }
    Task<> Preload(std::shared_ptr<Picture> picture, float scale);

    bool IsStill() const { return pace == Pace::Still; }
    std::size_t Bytes() const { return bytes; }
    /// How many bitmaps have been made so far.
    int RasterCount() const { return rasterCount; }
    /// How many bitmaps have been sent to textures so far.
    int Uploads() const { return atlas.Uploads(); }
    /// How many frames of live pictures, such as videos, have been sent so far.
    int LiveUploads() const { return liveUploads; }

private:
    struct Raster {
        Vec2i size;
        bool grey = false;
        std::int64_t lastUsed = 0;
        /// Empty while `job` is under way, and if it failed.
        Atlas::Lease region;
        Task<Bitmap> job;
    };
    /// A scale that has been asked for in every frame since `since`.
    struct Wish {
        float scale;
        std::int64_t since, latest;
    };
    struct Entry {
        std::weak_ptr<Picture> picture;
        std::vector<Raster> rasters;
        std::vector<Wish> wishes;
    };

    /// A live picture's own texture, which takes each new frame.
    struct LiveTexture {
        std::weak_ptr<Picture> picture;
        SdlHandle<SDL_Texture> texture;
        TextureRegion region;
        std::uint64_t version = 0;
        std::int64_t lastUsed = 0;
    };

    const TextureRegion* FindLive(const std::shared_ptr<Picture>& picture);
    Entry& EntryOf(const std::shared_ptr<Picture>& picture);
    Vec2i PixelSize(const Picture& picture, float scale) const;
    bool HasSettled(Entry& entry, float scale) const;
    static Raster* Exact(Entry& entry, Vec2i size, bool grey);
    static Raster* Nearest(Entry& entry, Vec2i size, bool grey);
    Raster& Obtain(Entry& entry, Vec2i size, bool grey, bool inBackground);
    const TextureRegion* Use(Raster& raster);
    void Evict(std::size_t allowedBytes);

    Atlas atlas;
    Atlas::Lease white;
    Pace pace;
    std::size_t budget, bytes = 0;
    std::unordered_map<const Picture*, Entry> entries;
    std::unordered_map<const Picture*, LiveTexture> live;
    SDL_Renderer& renderer;
    std::int64_t frame = 0, lastTrim = 0;
    /// Since the heaps were last asked to give back what they no longer use.
    std::size_t freedBytes = 0;
    int rasterCount = 0, liveUploads = 0;
    bool unloadWanted = false;
};

}  // namespace glimmer::inline platform
