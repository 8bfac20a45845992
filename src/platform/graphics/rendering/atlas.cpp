#include "platform/graphics/rendering/atlas.h"

#include <bit>

#include <SDL.h>

namespace glimmer::inline platform {
namespace {

constexpr Vec2i PageSize{2048, 1024};
constexpr Vec2i LargestShared{1024, 400};
constexpr int LongestTextureSide = 4096;
constexpr int Padding = 1;
/// Big pictures come and go at the same few sizes as a list scrolls, and making a texture for one takes longer than
/// filling it.
constexpr std::size_t MostSpares = 2;

/// Four heights to each doubling: few enough that a freed place is soon used again.
int ShelfHeight(int height) {
    const int step = std::max(8, static_cast<int>(std::bit_floor(static_cast<unsigned>(height))) / 4);
    return (height + step - 1) / step * step;
}

}  // namespace

std::optional<Vec2i> ShelfPacker::Take(Vec2i size) {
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
    if (size.x > area.x || size.y > area.y) return std::nullopt;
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

Atlas::Atlas(SDL_Renderer& renderer) : renderer(renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(&renderer, &info);
    const int limit = std::min(info.max_texture_width, info.max_texture_height);
    longestSide = (limit > 0 ? std::min(limit, LongestTextureSide) : LongestTextureSide) - 2 * Padding;
}

Atlas::Lease Atlas::Add(const Bitmap& bitmap) {
    const Bitmap padded = bitmap.Padded();
    const auto [page, corner] = FindRoom(padded.size);
    const SDL_Rect place{corner.x, corner.y, padded.size.x, padded.size.y};
    SDL_UpdateTexture(page->texture.get(), &place, padded.pixels.data(), padded.Pitch());
    ++uploads;
    const bool opaque = !page->shared && std::ranges::all_of(bitmap.pixels, [](Pixel pixel) { return pixel.a == 255; });

    const Vec2 texel = 1.0f / Vec2(page->size);
    const Vec2 bottomLeft = corner + Vec2i(Padding, Padding + bitmap.size.y);
    const auto release = [this, page, corner, size = padded.size](const TextureRegion* region) {
        delete region;
        page->packer.GiveBack(corner, size);
        if (!page->packer.IsEmpty()) return;
        if (!page->shared) {
            spares.push_front({std::move(page->texture), page->size});
            if (spares.size() > MostSpares) spares.pop_back();
        }
        pages.erase(page);
    };
    return {new TextureRegion{page->texture.get(), bottomLeft * texel, Vec2(bitmap.size.x, -bitmap.size.y) * texel,
                              bitmap.size, opaque, ++serials},
            release};
}

std::pair<Atlas::Pages::iterator, Vec2i> Atlas::FindRoom(Vec2i size) {
    const bool shared = size.x <= LargestShared.x && size.y <= LargestShared.y;
    for (auto page = pages.begin(); shared && page != pages.end(); ++page) {
        if (!page->shared) continue;
        if (const auto corner = page->packer.Take(size)) return {page, *corner};
    }

    const Vec2i pageSize = shared ? PageSize : size;
    SdlHandle<SDL_Texture> texture;
    const auto spare = std::ranges::find(spares, pageSize, &Spare::size);
    if (!shared && spare != spares.end()) {
        texture = std::move(spare->texture);
        spares.erase(spare);
    } else {
        texture.reset(Checked(
            SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pageSize.x, pageSize.y),
            "make a texture"));
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    }
    const auto page = pages.insert(pages.end(), {std::move(texture), pageSize, ShelfPacker(pageSize), shared});
    return {page, *page->packer.Take(size)};
}

}  // namespace glimmer::inline platform
