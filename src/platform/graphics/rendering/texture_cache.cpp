#include "platform/graphics/rendering/texture_cache.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include <SDL.h>
#include <malloc.h>

#include "platform/graphics/rendering/live_picture.h"
#include "platform/graphics/screen.h"
#include "platform/runtime/application.h"
#include "platform/runtime/main_thread.h"

namespace glimmer::inline platform {
namespace {

constexpr int SettleFrames = 6;
constexpr int SweepInterval = 30;
/// A preloaded picture is not yet shown, but about to be.
constexpr int PreloadGraceFrames = 600;
/// A raster may stand in for sizes this much bigger or smaller before it blurs or sparkles.
constexpr float MostStretch = 1.3f, MostShrink = 2.05f;
constexpr float LowestRung = -3;
/// More pixels than this would make a frame late.
constexpr int BackgroundArea = 512 * 512;
constexpr float PreviewSide = 192;
/// Pictures from this size on may be laid edge to edge, so they are rounded up and leave no gap.
constexpr float TileSide = 256;
/// Bitmaps made on workers are freed into those threads' own heaps, which keep the memory unless asked to give it back.
constexpr std::size_t TrimAfterBytes = std::size_t{2} << 20;
constexpr int TrimInterval = 120;
/// Ten seconds at the window's rate.
constexpr std::int64_t UnusedFrames = 600;
/// A part of a big picture is cut on this grid, so that a small move is served by the same raster, and reaches this
/// far past what is seen, so that filtering at its edges never shows.
constexpr int CutGrid = 32, CutMargin = 2;
constexpr Rect WholePicture{{0, 0}, {1, 1}};

/// The screen's own scale, doubled or halved until it just serves `scale`.
float LadderScale(float scale) {
    const float natural = Screen::PixelsPerCanvasUnit();
    return natural * std::exp2(std::max(LowestRung, std::ceil(std::log2(scale / natural / MostStretch))));
}

float Stretch(Vec2i from, Vec2i to) {
    return static_cast<float>(to.x + to.y) / static_cast<float>(from.x + from.y);
}

std::size_t BytesOf(Vec2i size) {
    return sizeof(Pixel) * size.x * size.y;
}

Bitmap Render(const Picture& picture, Vec2i size, bool grey, Vec2i from, Vec2i to) {
    Bitmap bitmap = from == Vec2i() && to == size ? picture.Rasterise(size) : picture.RasterisePart(size, from, to);
    if (grey) bitmap.Desaturate();
    return bitmap;
}

/// Of the picture, in pixels of `size` from the top left: what shows `part`, on the grid.
std::pair<Vec2i, Vec2i> PixelsOf(const Rect& part, Vec2i size) {
    const Vec2 pixels(size);
    const Vec2 low{part.min.x * pixels.x, (1 - part.max.y) * pixels.y},
        high{part.max.x * pixels.x, (1 - part.min.y) * pixels.y};
    const Vec2i from = glm::max(Vec2i(glm::floor((low - float(CutMargin)) / float(CutGrid))) * CutGrid, Vec2i(0));
    const Vec2i to = glm::min(Vec2i(glm::ceil((high + float(CutMargin)) / float(CutGrid))) * CutGrid, size);
    return {from, to};
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer& renderer, Pace pace, std::size_t budget)
    : atlas(renderer),
      white(atlas.Add(Bitmap({2, 2}, {255, 255, 255, 255}))),
      pace(pace),
      budget(budget),
      renderer(renderer) {
    if (pace == Pace::Live) OfWindow = this;
    for (Event<>* event : {&Application::LowMemory, &Application::UnloadUnusedAssets}) {
        event->Subscribe(this, [this] { unloadWanted = true; });
    }
}

void TextureCache::BeginFrame() {
    if (std::exchange(unloadWanted, false)) {
        Evict(0);
    } else if (IsStill() || frame % SweepInterval == 0) {
        Evict(budget);
    }
    atlas.Trim();
    madeAhead = false;
    if (!IsStill()) ReserveForPreloads();
    freedBytes += atlas.FreedBytes() - std::exchange(atlasFreedBytes, atlas.FreedBytes());
    if (!IsStill() && freedBytes >= TrimAfterBytes && frame - lastTrim >= TrimInterval) {
        freedBytes = 0;
        lastTrim = frame;
        Workers::Run([] { malloc_trim(0); });
    }
    ++frame;
}

const TextureRegion* TextureCache::Find(const std::shared_ptr<Picture>& picture, Request request) {
    Rect whole = WholePicture;
    return Find(picture, request, whole);
}

const TextureRegion* TextureCache::Find(const std::shared_ptr<Picture>& picture, Request request, Rect& part) {
    if (picture->IsLive()) {
        part = WholePicture;
        return FindLive(picture);
    }
    const Vec2 natural = picture->Size();
    if (natural.x <= 0 || natural.y <= 0 || !(request.scale > 0)) return nullptr;
    Entry& entry = EntryOf(picture);
    Vec2i size = PixelSize(*picture, request.scale);
    // Of a big picture, most of which lies off screen, only the part that shows is worth its memory.
    bool pending = false;
    if (const auto [from, to] = PixelsOf(part, size);
        !request.rough && size.x * size.y > BackgroundArea && 4 * (to - from).x * (to - from).y < 3 * size.x * size.y &&
        (IsStill() || request.atRest || HasSettled(entry, request.scale))) {
        if (const TextureRegion* region = FindCut(entry, size, request.grey, {from, to}, part, pending)) return region;
    }
    part = WholePicture;
    if (Raster* exact = Exact(entry, size, request.grey); exact && exact->region) return Use(*exact);
    if (pending) {
        if (Raster* nearest = Nearest(entry, size, request.grey)) return Use(*nearest);
        return Use(
            Obtain(entry, PixelSize(*picture, PreviewSide / std::max(natural.x, natural.y)), request.grey, false));
    }

    if (request.rough || !(IsStill() || request.atRest || HasSettled(entry, request.scale))) {
        if (Raster* nearest = IsStill() ? nullptr : Nearest(entry, size, request.grey)) {
            const float stretch = Stretch(nearest->size, size);
            if (stretch <= MostStretch && stretch * MostShrink >= 1) return Use(*nearest);
        }
        size = PixelSize(*picture, LadderScale(request.scale));
    }
    // A window makes on a worker what a raster of its own stands in for meanwhile, so that a frame of motion waits for
    // no drawing: a size that has just settled, a rung that a tween has just reached.
    const bool inBackground = !IsStill() && picture->IsThreadSafe() &&
                              (size.x * size.y > BackgroundArea || (!batch && Nearest(entry, size, request.grey)));
    Raster& raster = Obtain(entry, size, request.grey, inBackground);
    if (const TextureRegion* region = Use(raster)) return region;
    // The batch makes it.
    if (batch && !raster.job) return nullptr;

    // It is still being made. A blurred picture is better than a hole.
    if (Raster* nearest = Nearest(entry, size, request.grey)) return Use(*nearest);
    const Vec2i previewSize = PixelSize(*picture, PreviewSide / std::max(natural.x, natural.y));
    return Use(Obtain(entry, previewSize, request.grey, false));
}

const TextureRegion* TextureCache::FindLive(const std::shared_ptr<Picture>& picture) {
    const auto& source = static_cast<const LivePicture&>(*picture);
    if (source.Version() == 0) return nullptr;
    LiveTexture& texture = live[picture.get()];
    if (texture.picture.expired()) texture = {picture};
    const Bitmap& pixels = source.Frame();
    if (!texture.texture || texture.region.size != pixels.size) {
        texture.texture.reset(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                                pixels.size.x, pixels.size.y));
        if (!texture.texture) return nullptr;
        SDL_SetTextureScaleMode(texture.texture.get(), SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(texture.texture.get(), SDL_BLENDMODE_BLEND);
        // Rows run from the top, and a region's origin is its bottom left.
        texture.region = {texture.texture.get(), {0, 1}, {1, -1}, pixels.size, true};
        texture.version = 0;
    }
    if (texture.version != source.Version()) {
        SDL_UpdateTexture(texture.texture.get(), nullptr, pixels.pixels.data(), pixels.Pitch());
        texture.version = source.Version();
        // A new frame must tell the list from the one on screen, as the polygons that show it stay where they were.
        texture.region.serial = atlas.NewSerial();
        ++liveUploads;
    }
    texture.lastUsed = frame;
    return &texture.region;
}

Task<> TextureCache::Preload(std::shared_ptr<Picture> picture, float scale) {
    if (picture->Size() == Vec2()) co_return;
    const Vec2i size = PixelSize(*picture, scale);
    Raster& raster = Obtain(EntryOf(picture), size, false, true);
    raster.lastUsed = frame + PreloadGraceFrames;
    const Task<std::shared_ptr<const Bitmap>> job = raster.job;
    if (!job) co_return;
    if (!raster.reserved && !IsStill()) preloads.push_back({picture.get(), size});
    const Ref<TextureCache> self = this;
    co_await job;
    // Preloaded means ready to be drawn: if no frame had room to make its texture while it was rasterised, now.
    if (!self || IsStill()) co_return;
    const auto entry = entries.find(picture.get());
    if (entry == entries.end()) co_return;
    if (Raster* done = Exact(entry->second, size, false); done && done->job && !done->reserved) Reserve(*done);
}

const TextureRegion* TextureCache::FindCut(Entry& entry, Vec2i size, bool grey, const Cut& cut, Rect& part,
                                           bool& pending) {
    const auto shareOf = [&](const Raster& raster) {
        const Vec2 from = Vec2(raster.cut.from) / Vec2(size), to = Vec2(raster.cut.to) / Vec2(size);
        return Rect{{from.x, 1 - to.y}, {to.x, 1 - from.y}};
    };
    // Only big pictures are cut, and a part costs nearly what the whole does: a thin strip took 20 ms.
    const bool inBackground = !IsStill() && entry.picture.lock()->IsThreadSafe();
    Raster& own = Obtain(entry, size, grey, inBackground, cut);
    if (const TextureRegion* region = Use(own)) {
        // What showed more of the picture at this size goes once it has not been drawn for a while.
        for (Raster& other : entry.rasters) {
            if (&other != &own && other.size == size && other.grey == grey && other.cut.Holds(cut)) {
                other.lastUsed = std::min(other.lastUsed, frame - 1);
            }
        }
        part = shareOf(own);
        return region;
    }
    // Meanwhile, a raster at the same size that holds more of the picture shows the very same pixels.
    for (Raster& other : entry.rasters) {
        if (other.region && other.size == size && other.grey == grey && other.cut.Holds(cut)) {
            part = shareOf(other);
            return Use(other);
        }
    }
    pending = true;
    return nullptr;
}

TextureCache::Entry& TextureCache::EntryOf(const std::shared_ptr<Picture>& picture) {
    Entry& entry = entries[picture.get()];
    if (entry.picture.expired()) {
        // Either new, or left by a dead picture that had the same address.
        for (const Raster& raster : entry.rasters) bytes -= BytesOf(raster.Held());
        entry = {picture};
    }
    return entry;
}

Vec2i TextureCache::PixelSize(const Picture& picture, float scale) const {
    const Vec2 natural = picture.Size();
    const float longest = std::max(natural.x, natural.y);
    scale = std::min({scale, picture.FinestScale(), static_cast<float>(atlas.LongestSide()) / longest});
    const float roundUp = longest * scale >= TileSide ? 0.99f : 0.51f;
    return glm::max(Vec2i(natural * scale + roundUp), Vec2i(1));
}

bool TextureCache::HasSettled(Entry& entry, float scale) const {
    std::erase_if(entry.wishes, [this](const Wish& wish) { return wish.latest < frame - 1; });
    for (Wish& wish : entry.wishes) {
        if (!Approximately(wish.scale, scale)) continue;
        wish.latest = frame;
        return frame - wish.since >= SettleFrames;
    }
    entry.wishes.push_back({scale, frame, frame});
    return false;
}

TextureCache::Raster* TextureCache::Exact(Entry& entry, Vec2i size, bool grey, std::optional<Cut> cut) {
    const Cut wanted = cut.value_or(Cut{{}, size});
    for (Raster& raster : entry.rasters) {
        if (raster.size == size && raster.grey == grey && raster.cut == wanted) return &raster;
    }
    return nullptr;
}

TextureCache::Raster* TextureCache::Nearest(Entry& entry, Vec2i size, bool grey) {
    Raster* best = nullptr;
    float leastLoss = std::numeric_limits<float>::max();
    for (Raster& raster : entry.rasters) {
        if (!raster.region || raster.grey != grey || !raster.IsWhole()) continue;
        const float stretch = Stretch(raster.size, size);
        const float loss = stretch >= 1 ? (stretch - 1) / (MostStretch - 1) : (1 / stretch - 1) / (MostShrink - 1);
        if (loss >= leastLoss) continue;
        leastLoss = loss;
        best = &raster;
    }
    return best;
}

TextureCache::Raster& TextureCache::Obtain(Entry& entry, Vec2i size, bool grey, bool inBackground,
                                           std::optional<Cut> cut) {
    if (Raster* known = Exact(entry, size, grey, cut)) return *known;
    const std::shared_ptr<const Picture> picture = entry.picture.lock();
    const Cut part = cut.value_or(Cut{{}, size});
    Raster& raster = entry.rasters.emplace_back(Raster{size, grey, frame, part});
    bytes += BytesOf(raster.Held());
    ++rasterCount;
    if (inBackground) {
        raster.job = RunInBackground([picture, size, grey, part] {
            return std::make_shared<const Bitmap>(Render(*picture, size, grey, part.from, part.to));
        });
    } else if (batch && picture->IsThreadSafe()) {
        batch->push_back({picture, entry.rasters.size() - 1, size, grey, part});
    } else {
        raster.region = atlas.Add(Render(*picture, size, grey, part.from, part.to), !raster.IsWhole());
    }
    return raster;
}

void TextureCache::EndBatch() {
    if (!batch) return;
    struct Shared {
        std::vector<Batched> work;
        std::vector<std::optional<Bitmap>> made;
        std::vector<std::exception_ptr> errors;
        std::atomic<std::size_t> next = 0;
        std::mutex mutex;
        std::condition_variable finished;
        std::size_t done = 0;
    };
    const auto shared = std::make_shared<Shared>();
    shared->work = std::move(*std::exchange(batch, std::nullopt));
    if (shared->work.empty()) return;
    shared->made.resize(shared->work.size());
    shared->errors.resize(shared->work.size());
    // Each takes the next picture not yet taken; a helper that comes late finds none left.
    const auto serve = [](Shared& each) {
        for (std::size_t index; (index = each.next++) < each.work.size();) {
            const Batched& wanted = each.work[index];
            try {
                each.made[index] = Render(*wanted.picture, wanted.size, wanted.grey, wanted.part.from, wanted.part.to);
            } catch (...) {
                each.errors[index] = std::current_exception();
            }
            const std::lock_guard lock(each.mutex);
            if (++each.done == each.work.size()) each.finished.notify_all();
        }
    };
    constexpr int Helpers = 3;
    for (int helper = 0; helper < Helpers && helper + 1 < static_cast<int>(shared->work.size()); ++helper) {
        Workers::Run([shared, serve] { serve(*shared); });
    }
    serve(*shared);
    {
        std::unique_lock lock(shared->mutex);
        shared->finished.wait(lock, [&] { return shared->done == shared->work.size(); });
    }
    for (std::size_t index = 0; index < shared->work.size(); ++index) {
        const Batched& wanted = shared->work[index];
        const auto entry = entries.find(wanted.picture.get());
        if (entry == entries.end() || wanted.raster >= entry->second.rasters.size()) continue;
        Raster& raster = entry->second.rasters[wanted.raster];
        if (shared->made[index]) {
            raster.region = atlas.Add(std::move(*shared->made[index]), !raster.IsWhole());
            // Made on a worker, perhaps, whose heap is asked to give it back as for any picture made in the background.
            freedBytes += BytesOf(raster.Held());
        } else {
            // As a picture made in the background that failed.
            const TaskSource<std::shared_ptr<const Bitmap>> failed;
            failed.SetError(shared->errors[index]);
            raster.job = failed.GetTask();
        }
    }
}

const TextureRegion* TextureCache::Use(Raster& raster) {
    raster.lastUsed = frame;
    if (raster.job) Send(raster);
    return raster.region.get();
}

void TextureCache::Send(Raster& raster) {
    // A window makes the texture while the worker rasterises, in a frame that has made no other: making one takes a
    // few milliseconds. What is done is sent at once, as what would stand in for it meanwhile can cost more.
    if (!raster.job.IsDone()) {
        if (!IsStill() && !raster.reserved && !madeAhead) Reserve(raster);
        return;
    }
    raster.region = atlas.Add(*std::exchange(raster.job, {}).Result(), !raster.IsWhole(), raster.reserved);
    freedBytes += BytesOf(raster.Held());
}

void TextureCache::Reserve(Raster& raster) {
    raster.reserved = true;
    if (atlas.Reserve(raster.Held(), !raster.IsWhole())) madeAhead = true;
}

void TextureCache::ReserveForPreloads() {
    // A preloaded picture is not drawn until it is done, so its texture is made here, unless a bitmap that is done
    // may be sent in this frame.
    Raster* waiting = nullptr;
    bool sending = false;
    std::erase_if(preloads, [&](const Preloaded& preload) {
        const auto entry = entries.find(preload.key);
        Raster* raster = entry == entries.end() || entry->second.picture.expired()
                             ? nullptr
                             : Exact(entry->second, preload.size, false);
        if (!raster || !raster->job || raster->reserved) return true;
        if (raster->job.IsDone()) sending = true;
        if (!waiting && !raster->job.IsDone()) waiting = raster;
        return false;
    });
    if (waiting && !sending) Reserve(*waiting);
}

void TextureCache::Evict(std::size_t allowedBytes) {
    std::erase_if(live, [&](const auto& entry) {
        return entry.second.picture.expired() || (allowedBytes == 0 && entry.second.lastUsed < frame);
    });
    std::vector<std::pair<std::int64_t, std::size_t>> uses;
    for (const auto& [key, entry] : entries) {
        if (bytes <= allowedBytes || entry.picture.expired()) continue;
        for (const Raster& raster : entry.rasters) uses.emplace_back(raster.lastUsed, BytesOf(raster.Held()));
    }
    std::ranges::sort(uses, std::greater());

    // The latest uses are kept as far as the allowance goes, and whatever is on screen in any case.
    std::int64_t tooOld = -1;
    std::size_t kept = 0;
    for (const auto& [lastUsed, size] : uses) {
        kept += size;
        if (kept <= allowedBytes || lastUsed >= frame) continue;
        tooOld = lastUsed;
        break;
    }
    // A window keeps what it drew a while ago only as long as that may soon be drawn again: the atlas stays on one
    // page, and what another screen drew gives its memory back.
    if (!IsStill()) tooOld = std::max(tooOld, frame - UnusedFrames);

    for (auto each = entries.begin(); each != entries.end();) {
        Entry& entry = each->second;
        std::erase_if(entry.rasters, [&](const Raster& raster) {
            const bool goes = entry.picture.expired() || raster.lastUsed <= tooOld;
            if (goes && raster.job && raster.reserved) atlas.Unreserve(raster.Held(), !raster.IsWhole());
            if (goes) bytes -= BytesOf(raster.Held());
            if (goes) freedBytes += BytesOf(raster.Held());
            return goes;
        });
        each = entry.rasters.empty() ? entries.erase(each) : std::next(each);
    }
}

}  // namespace glimmer::inline platform
