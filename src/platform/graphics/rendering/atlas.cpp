#include "platform/graphics/rendering/atlas.h"

#include <algorithm>
#include <bit>
#include <string_view>

#include <SDL.h>

namespace glimmer::inline platform {
namespace {

constexpr Vec2i PageSize{1024, 2048};
/// A shared page grows and shrinks by this many rows: a screen's small pictures fill a fraction of a whole page.
constexpr int PageStep = 128;
constexpr Vec2i LargestShared{1024, 400};
constexpr int LongestTextureSide = 4096;
constexpr int Padding = 1;
/// Big pictures come and go at the same few sizes as a list scrolls, and making a texture for one takes longer than
/// filling it.
constexpr std::size_t MostSpares = 2;
/// A spare that no picture has wanted for this many frames, two seconds in a window, is not coming back soon; nor is
/// the picture that a texture made ahead has waited for as long.
constexpr int SpareFrames = 120;
/// Moving a page takes a few milliseconds: a page gives back its empty rows only once they have stayed empty for five
/// seconds in a window, so that pictures that come and go, as popups' do, don't make it shrink and grow again.
constexpr int ShrinkAfterFrames = 300;

int RoundToStep(int rows) {
    return std::clamp((rows + PageStep - 1) / PageStep * PageStep, PageStep, PageSize.y);
}

/// A shared page's height for `rows` in use: a quarter more, so that the pictures after them fit too.
int WithRoom(int rows) {
    return RoundToStep(rows + rows / 4);
}

std::size_t BytesOf(Vec2i size) {
    return sizeof(Pixel) * static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y);
}

/// From this many pixels on, a bitmap is sent as it is and its border on its own: a padded copy of a big picture
/// costs a frame more than sending it.
constexpr int CopiedArea = 256 * 256;

/// The bitmap with a border of its own edge pixels around it, at `corner`, so that filtering at its edge reads
/// nothing of its neighbours.
void UploadPadded(SDL_Texture& texture, Vec2i corner, const Bitmap& bitmap) {
    const Vec2i size = bitmap.size;
    if (size.x * size.y < CopiedArea) {
        const Bitmap padded = bitmap.Padded();
        const SDL_Rect place{corner.x, corner.y, padded.size.x, padded.size.y};
        SDL_UpdateTexture(&texture, &place, padded.pixels.data(), padded.Pitch());
        return;
    }
    const SDL_Rect inside{corner.x + Padding, corner.y + Padding, size.x, size.y};
    SDL_UpdateTexture(&texture, &inside, bitmap.pixels.data(), bitmap.Pitch());
    const auto send = [&](const Bitmap& strip, Vec2i at) {
        const SDL_Rect place{at.x, at.y, strip.size.x, strip.size.y};
        SDL_UpdateTexture(&texture, &place, strip.pixels.data(), strip.Pitch());
    };
    for (const int y : {0, size.y - 1}) {
        Bitmap row({size.x + 2 * Padding, 1});
        std::copy_n(&bitmap.At(0, y), size.x, &row.At(Padding, 0));
        row.At(0, 0) = bitmap.At(0, y);
        row.At(size.x + Padding, 0) = bitmap.At(size.x - 1, y);
        send(row, {corner.x, y == 0 ? corner.y : corner.y + size.y + Padding});
    }
    for (const int x : {0, size.x - 1}) {
        Bitmap column({1, size.y});
        for (int y = 0; y < size.y; ++y) column.At(0, y) = bitmap.At(x, y);
        send(column, {x == 0 ? corner.x : corner.x + size.x + Padding, corner.y + Padding});
    }
}

/// Without a branch a pixel, so that the compiler checks many at once: a background is a million pixels.
bool IsOpaque(const std::vector<Pixel>& pixels) {
    constexpr std::size_t Run = 4096;
    for (std::size_t start = 0; start < pixels.size(); start += Run) {
        std::uint32_t all = ~0u;
        for (std::size_t at = start; at < std::min(start + Run, pixels.size()); ++at) {
            all &= std::bit_cast<std::uint32_t>(pixels[at]);
        }
        if (std::bit_cast<Pixel>(all).a != 255) return false;
    }
    return true;
}

/// Four heights to each doubling: few enough that a freed place is soon used again.
int ShelfHeight(int height) {
    const int step = std::max(8, static_cast<int>(std::bit_floor(static_cast<unsigned>(height))) / 4);
    return (height + step - 1) / step * step;
}

}  // namespace

std::optional<Vec2i> ShelfPacker::Take(Vec2i size) {
    // First: a shelf as tall as the area may still be shorter than the picture, which would hang past the area's edge.
    if (size.x > area.x || size.y > area.y) return std::nullopt;
    const int height = std::min(ShelfHeight(size.y), area.y);
    const auto takeFrom = [&](Shelf& shelf) -> std::optional<Vec2i> {
        const auto gap = std::ranges::find_if(shelf.gaps, [&](Gap each) { return each.end - each.start >= size.x; });
        if (gap == shelf.gaps.end()) return std::nullopt;
        const Vec2i corner{gap->start, shelf.top};
        gap->start += size.x;
        if (gap->start == gap->end) shelf.gaps.erase(gap);
        return corner;
    };
    for (Shelf& shelf : shelves) {
        if (shelf.height != height) continue;
        if (const auto corner = takeFrom(shelf)) return corner;
    }

    int top = 0;
    auto below = shelves.begin();
    for (; below != shelves.end() && below->top - top < height; ++below) top = below->top + below->height;
    // A shelf of every height would leave most of a page empty, and another page is a texture more: a picture goes on
    // the lowest taller shelf that has room rather than start one, as long as it fills half of its height, and on any
    // taller shelf rather than on a new page.
    const auto lowestTaller = [&](int most) {
        Shelf* found = nullptr;
        for (Shelf& shelf : shelves) {
            const bool fits =
                shelf.height > height && shelf.height <= most &&
                std::ranges::any_of(shelf.gaps, [&](Gap each) { return each.end - each.start >= size.x; });
            if (fits && (!found || shelf.height < found->height)) found = &shelf;
        }
        return found;
    };
    if (Shelf* taller = lowestTaller(2 * height)) return takeFrom(*taller);
    if (top + height > area.y) {
        Shelf* taller = lowestTaller(area.y);
        return taller ? takeFrom(*taller) : std::nullopt;
    }
    shelves.insert(below, {top, height, {{size.x, area.x}}});
    return Vec2i{0, top};
}

void ShelfPacker::GiveBack(Vec2i corner, Vec2i size) {
    const auto shelf = std::ranges::find(shelves, corner.y, &Shelf::top);
    Gap freed{corner.x, corner.x + size.x};
    std::erase_if(shelf->gaps, [&](Gap gap) {
        if (gap.end != freed.start && gap.start != freed.end) return false;
        freed = {std::min(gap.start, freed.start), std::max(gap.end, freed.end)};
        return true;
    });
    if (freed.end - freed.start == area.x) {
        shelves.erase(shelf);
    } else {
        shelf->gaps.insert(std::ranges::lower_bound(shelf->gaps, freed.start, {}, &Gap::start), freed);
    }
}

Atlas::Atlas(SDL_Renderer& renderer) : renderer(renderer), reader(TextureReader::Of(renderer)) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(&renderer, &info);
    const int limit = std::min(info.max_texture_width, info.max_texture_height);
    longestSide = (limit > 0 ? std::min(limit, LongestTextureSide) : LongestTextureSide) - 2 * Padding;
}

Atlas::Lease Atlas::Add(const Bitmap& bitmap, bool own, bool reserved) {
    const Vec2i paddedSize = bitmap.size + 2 * Padding;
    const auto [page, corner] = FindRoom(paddedSize, own, reserved);
    UploadPadded(*page->texture, corner, bitmap);
    ++uploads;
    const bool opaque = !page->shared && IsOpaque(bitmap.pixels);

    auto* region = new TextureRegion{.size = bitmap.size, .opaque = opaque, .serial = ++serials};
    const Placed placed{region, corner};
    Place(*page, placed);
    if (page->shared) page->placed.push_back(placed);
    const auto release = [this, page, corner, size = paddedSize](const TextureRegion* region) {
        std::erase_if(page->placed, [&](const Placed& each) { return each.region == region; });
        delete region;
        page->packer.GiveBack(corner, size);
        if (!page->packer.IsEmpty()) return;
        if (!page->shared) {
            spares.push_front({std::move(page->texture), page->size});
            KeepFewSpares();
        } else {
            freedBytes += BytesOf(page->size);
        }
        pages.erase(page);
    };
    return {region, release};
}

bool Atlas::IsShared(Vec2i paddedSize, bool own) {
    return !own && paddedSize.x <= LargestShared.x && paddedSize.y <= LargestShared.y;
}

bool Atlas::Reserve(Vec2i size, bool own) {
    const Vec2i pageSize = size + 2 * Padding;
    if (IsShared(pageSize, own)) return false;
    const auto free =
        std::ranges::find_if(spares, [&](const Spare& spare) { return spare.size == pageSize && !spare.promised; });
    if (free != spares.end()) {
        free->promised = true;
        free->idle = 0;
        return false;
    }
    spares.push_front({NewTexture(pageSize, false), pageSize, 0, true});
    return true;
}

void Atlas::Unreserve(Vec2i size, bool own) {
    const Vec2i pageSize = size + 2 * Padding;
    if (IsShared(pageSize, own)) return;
    const auto promised =
        std::ranges::find_if(spares, [&](const Spare& spare) { return spare.size == pageSize && spare.promised; });
    if (promised == spares.end()) return;
    promised->promised = false;
    KeepFewSpares();
}

void Atlas::KeepFewSpares() {
    if (std::ranges::count(spares, false, &Spare::promised) <= std::ptrdiff_t{MostSpares}) return;
    const auto oldest = std::ranges::find(spares.rbegin(), spares.rend(), false, &Spare::promised);
    freedBytes += BytesOf(oldest->size);
    spares.erase(std::next(oldest).base());
}

bool Atlas::IsReadyFor(Vec2i size, bool own) const {
    const Vec2i pageSize = size + 2 * Padding;
    return IsShared(pageSize, own) || std::ranges::find(spares, pageSize, &Spare::size) != spares.end();
}

void Atlas::Place(const Page& page, const Placed& placed) const {
    TextureRegion& region = *placed.region;
    const Vec2 texel = 1.0f / Vec2(page.size);
    const Vec2 bottomLeft = placed.corner + Vec2i(Padding, Padding + region.size.y);
    region.texture = page.texture.get();
    region.uvOrigin = bottomLeft * texel;
    region.uvSpan = Vec2(region.size.x, -region.size.y) * texel;
}

void Atlas::Trim() {
    outgrown.clear();
    for (Page& page : pages) {
        if (!page.shared) continue;
        // It keeps the room that growing leaves, and moves only for a quarter of its rows or more, so that it doesn't
        // shrink and grow again by a step.
        const int height = WithRoom(page.packer.UsedHeight());
        page.tallFor = height + page.size.y / 4 <= page.size.y ? page.tallFor + 1 : 0;
        if (page.tallFor > ShrinkAfterFrames) Resize(page, height);
    }
    outgrown.clear();
    std::erase_if(spares, [&](Spare& spare) {
        const bool goes = ++spare.idle > SpareFrames;
        if (goes) freedBytes += BytesOf(spare.size);
        return goes;
    });
}

std::size_t Atlas::Bytes() const {
    std::size_t total = 0;
    for (const Page& page : pages) total += BytesOf(page.size);
    for (const Spare& spare : spares) total += BytesOf(spare.size);
    return total;
}

void Atlas::Resize(Page& page, int height) {
    const Vec2i size{page.size.x, height};
    SdlHandle<SDL_Texture> texture = NewTexture(size, !reader);
    const SDL_Rect kept{0, 0, size.x, std::min(size.y, page.size.y)};
    if (reader.Copy(page.texture.get(), texture.get(), {kept.w, kept.h})) {
        // Within the driver: a page of the largest size moves in 10 ms, where reading it back and sending it took 16.
    } else if (reader) {
        Bitmap pixels(page.size);
        if (!reader.Read(page.texture.get(), pixels)) ThrowSdlError("read a texture");
        SDL_UpdateTexture(texture.get(), &kept, pixels.pixels.data(), pixels.Pitch());
    } else {
        SDL_Texture* const target = SDL_GetRenderTarget(&renderer);
        SDL_SetRenderTarget(&renderer, texture.get());
        SDL_RenderSetClipRect(&renderer, nullptr);
        SDL_SetTextureBlendMode(page.texture.get(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(&renderer, page.texture.get(), &kept, &kept);
        SDL_SetRenderTarget(&renderer, target);
    }
    ++uploads;

    freedBytes += BytesOf(page.size);
    outgrown.push_back(std::exchange(page.texture, std::move(texture)));
    page.size = size;
    page.packer.SetHeight(height);
    for (const Placed& placed : page.placed) {
        Place(page, placed);
        // The same serial would tell the next frame that nothing changed.
        placed.region->serial = ++serials;
    }
}

Atlas::TextureReader Atlas::TextureReader::Of(SDL_Renderer& renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(&renderer, &info) != 0 || std::string_view(info.name) != "opengl") return {};
    TextureReader reader{reinterpret_cast<decltype(getTexImage)>(SDL_GL_GetProcAddress("glGetTexImage")),
                         reinterpret_cast<decltype(pixelStore)>(SDL_GL_GetProcAddress("glPixelStorei"))};
    if (SDL_GL_ExtensionSupported("GL_ARB_copy_image")) {
        reader.copyImage = reinterpret_cast<decltype(copyImage)>(SDL_GL_GetProcAddress("glCopyImageSubData"));
        reader.getInteger = reinterpret_cast<decltype(getInteger)>(SDL_GL_GetProcAddress("glGetIntegerv"));
        reader.getError = reinterpret_cast<decltype(getError)>(SDL_GL_GetProcAddress("glGetError"));
    }
    return reader;
}

unsigned Atlas::TextureReader::NameOf(SDL_Texture* texture) const {
    constexpr unsigned TextureBinding2d = 0x8069;
    Vec2 span;
    if (SDL_GL_BindTexture(texture, &span.x, &span.y) != 0) return 0;
    int name = 0;
    // Only a whole texture of the usual kind is copied as one.
    if (span == Vec2(1)) getInteger(TextureBinding2d, &name);
    SDL_GL_UnbindTexture(texture);
    return static_cast<unsigned>(name);
}

bool Atlas::TextureReader::Copy(SDL_Texture* from, SDL_Texture* to, Vec2i size) const {
    constexpr unsigned Texture2d = 0x0DE1, NoError = 0;
    if (!copyImage || !getInteger || !getError) return false;
    const unsigned fromName = NameOf(from), toName = NameOf(to);
    if (fromName == 0 || toName == 0) return false;
    // Errors left by earlier calls are not this copy's; a lost context would repeat its own for ever.
    for (int left = 8; left > 0 && getError() != NoError; --left) {
    }
    copyImage(fromName, Texture2d, 0, 0, 0, 0, toName, Texture2d, 0, 0, 0, 0, size.x, size.y, 1);
    return getError() == NoError;
}

bool Atlas::TextureReader::Read(SDL_Texture* texture, Bitmap& into) const {
    constexpr unsigned Texture2d = 0x0DE1, Rgba = 0x1908, UnsignedByte = 0x1401;
    constexpr unsigned PackRowLength = 0x0D02, PackAlignment = 0x0D05;
    Vec2 span;
    if (SDL_GL_BindTexture(texture, &span.x, &span.y) != 0) return false;
    // The renderer's own reading of pixels leaves its row length behind.
    pixelStore(PackRowLength, 0);
    pixelStore(PackAlignment, 4);
    const bool whole = span == Vec2(1);
    if (whole) getTexImage(Texture2d, 0, Rgba, UnsignedByte, into.pixels.data());
    SDL_GL_UnbindTexture(texture);
    return whole;
}

SdlHandle<SDL_Texture> Atlas::NewTexture(Vec2i size, bool target) {
    const auto access = target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
    SdlHandle<SDL_Texture> texture(
        Checked(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, access, size.x, size.y), "make a texture"));
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

std::pair<Atlas::Pages::iterator, Vec2i> Atlas::FindRoom(Vec2i size, bool own, bool reserved) {
    const bool shared = IsShared(size, own);
    for (auto page = pages.begin(); shared && page != pages.end(); ++page) {
        if (!page->shared) continue;
        if (const auto corner = page->packer.Take(size)) return {page, *corner};
    }
    // A page that grows keeps a screen's pictures in one texture, and so in one draw call.
    for (auto page = pages.begin(); shared && page != pages.end(); ++page) {
        if (!page->shared) continue;
        const int needed = page->packer.UsedHeight() + ShelfHeight(size.y);
        if (needed > PageSize.y) continue;
        // Moving a page costs a few milliseconds of the frame: it grows once for each picture that doesn't fit.
        for (int height = std::max(WithRoom(needed), page->size.y + PageStep); height <= PageSize.y;
             height += PageStep) {
            page->packer.SetHeight(height);
            const auto corner = page->packer.Take(size);
            if (!corner) continue;
            try {
                Resize(*page, height);
            } catch (...) {
                // The page stays as it was.
                page->packer.GiveBack(*corner, size);
                page->packer.SetHeight(page->size.y);
                throw;
            }
            return {page, *corner};
        }
        page->packer.SetHeight(page->size.y);
    }

    const Vec2i pageSize = shared ? Vec2i(PageSize.x, RoundToStep(size.y)) : size;
    SdlHandle<SDL_Texture> texture;
    // Whoever reserved takes what was made ahead, and anyone else takes it only if nothing else will do.
    auto spare = std::ranges::find_if(
        spares, [&](const Spare& each) { return each.size == pageSize && each.promised == reserved; });
    if (spare == spares.end()) spare = std::ranges::find(spares, pageSize, &Spare::size);
    if (!shared && spare != spares.end()) {
        texture = std::move(spare->texture);
        spares.erase(spare);
    } else {
        texture = NewTexture(pageSize, shared && !reader);
    }
    const auto page = pages.insert(pages.end(), {std::move(texture), pageSize, ShelfPacker(pageSize), shared, {}});
    return {page, *page->packer.Take(size)};
}

}  // namespace glimmer::inline platform
