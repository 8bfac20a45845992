#include "platform/graphics/rendering/texture_cache.h"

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

Bitmap Render(const Picture& picture, Vec2i size, bool grey) {
    Bitmap bitmap = picture.Rasterise(size);
    if (grey) bitmap.Desaturate();
    return bitmap;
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
    if (!IsStill() && freedBytes >= TrimAfterBytes && frame - lastTrim >= TrimInterval) {
        freedBytes = 0;
        lastTrim = frame;
        Workers::Run([] { malloc_trim(0); });
    }
    ++frame;
}

const TextureRegion* TextureCache::Find(const std::shared_ptr<Picture>& picture, Request request) {
    if (picture->IsLive()) return FindLive(picture);
    const Vec2 natural = picture->Size();
    if (natural.x <= 0 || natural.y <= 0 || !(request.scale > 0)) return nullptr;
    Entry& entry = EntryOf(picture);
    Vec2i size = PixelSize(*picture, request.scale);
    if (Raster* exact = Exact(entry, size, request.grey); exact && exact->region) return Use(*exact);

    if (request.rough || !(IsStill() || HasSettled(entry, request.scale))) {
        if (Raster* nearest = IsStill() ? nullptr : Nearest(entry, size, request.grey)) {
            const float stretch = Stretch(nearest->size, size);
            if (stretch <= MostStretch && stretch * MostShrink >= 1) return Use(*nearest);
        }
        size = PixelSize(*picture, LadderScale(request.scale));
    }
    const bool inBackground = !IsStill() && picture->IsThreadSafe() && size.x * size.y > BackgroundArea;
    if (const TextureRegion* region = Use(Obtain(entry, size, request.grey, inBackground))) return region;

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
    Raster& raster = Obtain(EntryOf(picture), PixelSize(*picture, scale), false, true);
    raster.lastUsed = frame + PreloadGraceFrames;
    if (const Task<Bitmap> job = raster.job) co_await job;
}

TextureCache::Entry& TextureCache::EntryOf(const std::shared_ptr<Picture>& picture) {
    Entry& entry = entries[picture.get()];
    if (entry.picture.expired()) {
        // Either new, or left by a dead picture that had the same address.
        for (const Raster& raster : entry.rasters) bytes -= BytesOf(raster.size);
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

TextureCache::Raster* TextureCache::Exact(Entry& entry, Vec2i size, bool grey) {
    for (Raster& raster : entry.rasters) {
        if (raster.size == size && raster.grey == grey) return &raster;
    }
    return nullptr;
}

TextureCache::Raster* TextureCache::Nearest(Entry& entry, Vec2i size, bool grey) {
    Raster* best = nullptr;
    float leastLoss = std::numeric_limits<float>::max();
    for (Raster& raster : entry.rasters) {
        if (!raster.region || raster.grey != grey) continue;
        const float stretch = Stretch(raster.size, size);
        const float loss = stretch >= 1 ? (stretch - 1) / (MostStretch - 1) : (1 / stretch - 1) / (MostShrink - 1);
        if (loss >= leastLoss) continue;
        leastLoss = loss;
        best = &raster;
    }
    return best;
}

TextureCache::Raster& TextureCache::Obtain(Entry& entry, Vec2i size, bool grey, bool inBackground) {
    if (Raster* known = Exact(entry, size, grey)) return *known;
    const std::shared_ptr<const Picture> picture = entry.picture.lock();
    Raster& raster = entry.rasters.emplace_back(Raster{size, grey, frame});
    bytes += BytesOf(size);
    ++rasterCount;
    if (inBackground) {
        raster.job = RunInBackground([picture, size, grey] { return Render(*picture, size, grey); });
    } else {
        raster.region = atlas.Add(Render(*picture, size, grey));
    }
    return raster;
}

const TextureRegion* TextureCache::Use(Raster& raster) {
    raster.lastUsed = frame;
    if (raster.job && raster.job.IsDone()) {
        raster.region = atlas.Add(std::exchange(raster.job, {}).Result());
        freedBytes += BytesOf(raster.size);
    }
    return raster.region.get();
}

void TextureCache::Evict(std::size_t allowedBytes) {
    std::erase_if(live, [&](const auto& entry) {
        return entry.second.picture.expired() || (allowedBytes == 0 && entry.second.lastUsed < frame);
    });
    std::vector<std::pair<std::int64_t, std::size_t>> uses;
    for (const auto& [key, entry] : entries) {
        if (bytes <= allowedBytes || entry.picture.expired()) continue;
        for (const Raster& raster : entry.rasters) uses.emplace_back(raster.lastUsed, BytesOf(raster.size));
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
            if (goes) bytes -= BytesOf(raster.size);
            if (goes) freedBytes += BytesOf(raster.size);
            return goes;
        });
        each = entry.rasters.empty() ? entries.erase(each) : std::next(each);
    }
}

}  // namespace glimmer::inline platform
