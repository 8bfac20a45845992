#pragma once

#include <cstdint>
#include <memory>
#include <optional>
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
        /// The size that the picture will hold once it comes to rest: it gets its own raster at once.
        bool atRest = false;
    };

    static constexpr std::size_t DefaultBudget = std::size_t{160} << 20;

    /// Empty in an undrawn run.
    static inline Ref<TextureCache> OfWindow;

    /// Beyond `budget` bytes, what has gone unused the longest is dropped.
    TextureCache(SDL_Renderer& renderer, Pace pace, std::size_t budget = DefaultBudget);

    /// Regions stay good until the next call of this.
    void BeginFrame();
    /// Until `EndBatch`, the pictures that may be made on another thread are only asked for, and `Find` gives none of
    /// them; `EndBatch` makes them all at once, on the workers and on this thread. A frame that asks for many then
    /// waits for them side by side rather than one after another.
    void BeginBatch() { batch.emplace(); }
    void EndBatch();
    /// Null for an empty picture.
    const TextureRegion* Find(const std::shared_ptr<Picture>& picture, Request request);
    /// `part` is the share of the picture that must be shown, from (0, 0) at its bottom left to (1, 1) at its top
    /// right; on return, the share that the region holds. Of a big picture whose size has held, only about that part
    /// is rasterised.
    const TextureRegion* Find(const std::shared_ptr<Picture>& picture, Request request, Rect& part);
    const TextureRegion& White() const { return *white; }
    Task<> Preload(std::shared_ptr<Picture> picture, float scale);

    bool IsStill() const { return pace == Pace::Still; }
    /// Of the pictures' pixels.
    std::size_t Bytes() const { return bytes; }
    /// Of the textures that hold them.
    std::size_t TextureBytes() const { return atlas.Bytes(); }
    /// How many bitmaps have been made so far.
    int RasterCount() const { return rasterCount; }
    /// How many bitmaps have been sent to textures so far.
    int Uploads() const { return atlas.Uploads(); }
    /// How many frames of live pictures, such as videos, have been sent so far.
    int LiveUploads() const { return liveUploads; }

private:
    /// Pixels of a raster of the whole picture, from the top left.
    struct Cut {
        Vec2i from, to;

        bool Holds(const Cut& other) const {
            return glm::all(glm::lessThanEqual(from, other.from)) && glm::all(glm::greaterThanEqual(to, other.to));
        }
        bool operator==(const Cut&) const = default;
    };
    struct Raster {
        /// Of the whole picture, of which it holds `cut`.
        Vec2i size;
        bool grey = false;
        std::int64_t lastUsed = 0;
        Cut cut;
        /// Empty while `job` is under way, and if it failed.
        Atlas::Lease region;
        /// Shared, so that neither its awaiters nor the atlas copy a bitmap of megabytes on the main thread.
        Task<std::shared_ptr<const Bitmap>> job;
        /// Its texture has been asked for ahead.
        bool reserved = false;

        bool IsWhole() const { return cut == Cut{{}, size}; }
        Vec2i Held() const { return cut.to - cut.from; }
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
    static Raster* Exact(Entry& entry, Vec2i size, bool grey, std::optional<Cut> cut = {});
    static Raster* Nearest(Entry& entry, Vec2i size, bool grey);
    Raster& Obtain(Entry& entry, Vec2i size, bool grey, bool inBackground, std::optional<Cut> cut = {});
    /// Of a raster at `size` that holds `cut`, if one is made; `pending` tells whether one is being made.
    const TextureRegion* FindCut(Entry& entry, Vec2i size, bool grey, const Cut& cut, Rect& part, bool& pending);
    const TextureRegion* Use(Raster& raster);
    /// Of a raster made on a worker: its texture made ahead while the frame has room, and its bitmap sent once done.
    void Send(Raster& raster);
    /// Its texture made ahead.
    void Reserve(Raster& raster);
    void ReserveForPreloads();
    void Evict(std::size_t allowedBytes);

    /// A raster asked for in a batch.
    struct Batched {
        std::shared_ptr<const Picture> picture;
        /// Its place in its picture's entry.
        std::size_t raster;
        Vec2i size;
        bool grey;
        Cut part;
    };
    std::optional<std::vector<Batched>> batch;

    Atlas atlas;
    Atlas::Lease white;
    Pace pace;
    std::size_t budget, bytes = 0;
    std::unordered_map<const Picture*, Entry> entries;
    std::unordered_map<const Picture*, LiveTexture> live;
    /// Preloads under way whose textures are not yet made.
    struct Preloaded {
        const Picture* key;
        Vec2i size;
    };
    std::vector<Preloaded> preloads;
    SDL_Renderer& renderer;
    std::int64_t frame = 0, lastTrim = 0;
    /// Since the heaps were last asked to give back what they no longer use.
    std::size_t freedBytes = 0, atlasFreedBytes = 0;
    int rasterCount = 0, liveUploads = 0;
    bool unloadWanted = false;
    /// A big picture's texture has been made ahead in this frame.
    bool madeAhead = false;
};

}  // namespace glimmer::inline platform
