#include <atomic>

#include <SDL.h>

#include "platform/graphics/rendering/atlas.h"
#include "platform/graphics/rendering/scene_renderer.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/graphics/text_renderer.h"
#include "platform/host/offscreen.h"
#include "platform/runtime/application.h"
#include "platform/runtime/random.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

class Textures : public RuntimeTest {
protected:
    /// The width in pixels of what a new frame gets.
    int Ask(const Art& art, float scale) {
        Step();
        cache.BeginFrame();
        return cache.Find(art.Source(), {scale})->size.x;
    }

    static constexpr std::size_t Budget = 200'000;
    Offscreen screen;
    TextureCache cache{*screen.NativeRenderer(), TextureCache::Pace::Live, Budget};
    const Art big = Art::FromSvg("big", R"(<svg width="2000" height="1000"></svg>)");
};

TEST_F(Textures, ATweenBorrowsAFewSizesAndWhatRestsGetsItsOwn) {
    for (int frame = 1; frame <= 60; ++frame) Ask("balls/red", 0.01f * frame);
    EXPECT_LE(cache.RasterCount(), 4);
    for (int frame = 0; frame < 10; ++frame) Ask("balls/red", 0.6f);
    EXPECT_EQ(Ask("balls/red", 0.6f), 60);
    EXPECT_LE(cache.RasterCount(), 5);
}

/// Counts the rasters made of it.
class CountedPicture : public Picture {
public:
    explicit CountedPicture(bool threadSafe) : threadSafe(threadSafe) {}
    Vec2 Size() const override { return {100, 100}; }
    Bitmap Rasterise(Vec2i pixels) const override {
        ++made;
        return Bitmap(pixels, {200, 100, 50, 255});
    }
    bool IsThreadSafe() const override { return threadSafe; }

    bool threadSafe;
    mutable std::atomic<int> made = 0;
};

/// Once something stands in for a size, a window's frame draws nothing itself: the size that has settled, or the rung
/// that a tween has reached, is made on a worker, which in a repeatable run works at the start of the next frame.
TEST_F(Textures, AWindowMakesWhatAStandInCoversOnAWorker) {
    for (const bool threadSafe : {true, false}) {
        const auto picture = std::make_shared<CountedPicture>(threadSafe);
        int madeInFrames = 0;
        std::vector<int> widths;
        for (int frame = 0; frame < 40; ++frame) {
            Step();
            cache.BeginFrame();
            const int before = picture->made;
            widths.push_back(cache.Find(picture, {frame < 20 ? 0.1f + 0.04f * frame : 0.6f})->size.x);
            madeInFrames += picture->made - before;
        }
        if (threadSafe) {
            EXPECT_EQ(madeInFrames, 1) << "only the first, for which nothing stands in";
        } else {
            EXPECT_GT(madeInFrames, 1) << "what may not leave the main thread is made in the frame";
        }
        EXPECT_EQ(widths.back(), 60) << "what rests gets its own";
    }
}

TEST_F(Textures, ABigPictureShowsBlurredUntilItsWorkerIsDone) {
    EXPECT_LT(Ask(big, 0.5f), 300);
    Step();
    EXPECT_EQ(Ask(big, 0.5f), 1000);
}

TEST_F(Textures, ABatchMakesEveryPictureItWasAskedForWhenItEndsAndNoStandInMeanwhile) {
    const Art drawings[] = {Art::FromSvg("wide", R"(<svg width="300" height="100"></svg>)"),
                            Art::FromSvg("tall", R"(<svg width="80" height="240"></svg>)"), "balls/red", "balls/blue"};
    Step();
    cache.BeginFrame();
    const int uploads = cache.Uploads();
    cache.BeginBatch();
    for (const Art& art : drawings) EXPECT_EQ(cache.Find(art.Source(), {.scale = 0.5f, .atRest = true}), nullptr);
    EXPECT_EQ(cache.Uploads(), uploads);
    cache.EndBatch();
    EXPECT_EQ(cache.RasterCount(), 4);
    for (const Art& art : drawings) {
        const TextureRegion* region = cache.Find(art.Source(), {.scale = 0.5f, .atRest = true});
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(region->size, Vec2i(glm::round(art.Size() * 0.5f)));
    }
    EXPECT_EQ(cache.RasterCount(), 4) << "each made once, at its size";
}

/// Making a big picture's texture takes a few milliseconds, so a window makes it while the worker rasterises, one in a
/// frame, and the frame that sends the picture makes none.
TEST_F(Textures, AWindowMakesABigPicturesTextureAheadOneAFrame) {
    const auto bytesOf = [](Vec2i size) { return sizeof(Pixel) * (size.x + 2) * (size.y + 2); };
    // What a shared page grows by: the small stand-ins may take a step or two, and it grows by a quarter more.
    constexpr std::size_t SharedStep = 1024 * 128 * sizeof(Pixel);
    const std::vector<Art> pictures{big, Art::FromSvg("other", R"(<svg width="2000" height="1000"></svg>)"),
                                    Art::FromSvg("third", R"(<svg width="1000" height="2000"></svg>)")};
    // One frame asks for all three; whatever else each frame makes, it makes at most one texture ahead.
    std::vector<bool> sharp(pictures.size());
    for (int frame = 0; std::ranges::count(sharp, false) > 0; ++frame) {
        ASSERT_LT(frame, 600) << "the pictures never became sharp";
        Step();
        cache.BeginFrame();
        const std::size_t before = cache.TextureBytes();
        std::size_t sent = 0;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const TextureRegion& region = *cache.Find(pictures[i].Source(), {0.5f});
            if (region.size.y >= 500 && !sharp[i]) sent += bytesOf(region.size);
            sharp[i] = region.size.y >= 500;
        }
        EXPECT_LE(cache.TextureBytes(), before + sent + bytesOf({1000, 500}) + 3 * SharedStep) << "frame " << frame;
    }
    // One asked for alone has its texture made in the frame that asks, and none is made when it is sent.
    const Art alone = Art::FromSvg("alone", R"(<svg width="1800" height="1200"></svg>)");
    const std::size_t before = cache.TextureBytes();
    cache.BeginFrame();
    ASSERT_LT(cache.Find(alone.Source(), {0.5f})->size.x, 900);
    const std::size_t ahead = cache.TextureBytes();
    EXPECT_GE(ahead, before + bytesOf({900, 600}));
    ASSERT_TRUE(RunUntil([&] {
        cache.BeginFrame();
        return cache.Find(alone.Source(), {0.5f})->size.x == 900;
    }));
    EXPECT_LE(cache.TextureBytes(), ahead + SharedStep) << "a second texture was made for it";
}

TEST_F(Textures, APreloadedPictureIsSharpAtOnceEvenAfterAnUnload) {
    const Task<> preload = Art::Preload({big});
    EXPECT_FALSE(preload.IsDone());
    ASSERT_TRUE(RunUntil([&] { return preload.IsDone(); }));
    Application::UnloadUnusedAssets.Raise();
    EXPECT_EQ(Ask(big, 0.5f), 1000);
    EXPECT_EQ(cache.RasterCount(), 1);
}

TEST_F(Textures, OfABigPictureMostlyOffScreenOnlyThePartShownIsKept) {
    // 2000 x 1000 at half its size makes 1000 x 500 pixels, of which a quarter is shown.
    const Rect wanted{{0.25f, 0.5f}, {0.75f, 1}};
    Rect part;
    const TextureRegion* region = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        cache.BeginFrame();
        part = wanted;
        region = cache.Find(big.Source(), {0.5f}, part);
        return region && region->size.x < 1000 && region->size.y > 200;
    }));
    EXPECT_LE(part.min.x, wanted.min.x);
    EXPECT_LE(part.min.y, wanted.min.y);
    EXPECT_GE(part.max.x, wanted.max.x);
    EXPECT_GE(part.max.y, wanted.max.y);
    EXPECT_LT(part.Size().x * part.Size().y, 0.4f);
    EXPECT_EQ(region->size, Vec2i(glm::round(part.Size() * Vec2(1000, 500))));
    // The whole, made while the size had not yet held, goes once it has not been drawn for ten seconds.
    for (int frame = 0; frame < 640; ++frame) {
        Step();
        cache.BeginFrame();
        part = wanted;
        ASSERT_EQ(cache.Find(big.Source(), {0.5f}, part)->size.x, region->size.x);
    }
    EXPECT_LT(cache.Bytes(), 1000 * 500 * sizeof(Pixel) / 2);

    // Of a part that is most of it, the whole is rasterised.
    ASSERT_TRUE(RunUntil([&] {
        cache.BeginFrame();
        part = {{0.05f, 0.05f}, {0.95f, 0.95f}};
        region = cache.Find(big.Source(), {0.5f}, part);
        return region && region->size.x == 1000;
    }));
    EXPECT_EQ(part, (Rect{{0, 0}, {1, 1}}));
}

TEST_F(Textures, APartOfADrawingHasThePixelsOfTheWholeAtTheirPlace) {
    const Picture& backdrop = *Art("backdrops/menu").Source();
    const Vec2i size{914, 1199}, from{192, 96}, to{704, 1024};
    const Bitmap whole = backdrop.Rasterise(size).Cut(from, to), part = backdrop.RasterisePart(size, from, to);
    ASSERT_EQ(part.size, to - from);
    int worst = 0;
    for (std::size_t i = 0; i < part.pixels.size(); ++i) {
        for (const auto channel : {&Pixel::r, &Pixel::g, &Pixel::b, &Pixel::a}) {
            worst = std::max(worst, std::abs(part.pixels[i].*channel - whole.pixels[i].*channel));
        }
    }
    EXPECT_LE(worst, 2);
}

TEST_F(Textures, WhatIsUnusedGoesAndWhatIsShownStays) {
    for (const char* name : {"balls/blue", "balls/green", "balls/yellow"}) Ask(name, 2);
    for (int frame = 0; frame < 100; ++frame) Ask("balls/red", 0.5f);
    EXPECT_EQ(cache.Bytes(), (200 * 200 + 50 * 50) * sizeof(Pixel));
    Application::LowMemory.Raise();
    Ask("balls/red", 0.5f);
    EXPECT_EQ(cache.Bytes(), 50 * 50 * sizeof(Pixel));
    EXPECT_EQ(cache.RasterCount(), 4);
}

TEST_F(Textures, AWindowLetsGoOfWhatItHasNotDrawnForTenSeconds) {
    Ask("balls/blue", 0.5f);
    for (int frame = 0; frame < 640; ++frame) Ask("balls/red", 0.5f);
    EXPECT_EQ(cache.Bytes(), 50 * 50 * sizeof(Pixel)) << "the blue ball went, though the budget had room for it";
    EXPECT_EQ(Ask("balls/blue", 0.5f), 50);
}

TEST_F(Textures, ACounterLeavesNothingBehindAndAScreenfulIsOneDrawCall) {
    SceneRenderer scene(*screen.NativeRenderer(), TextureCache::Pace::Live);
    for (const char* name : {"balls/blue", "balls/red", "kit/badge"})
        SceneObject::Create(name).Add<SpriteRenderer>(name);
    auto& counter = SceneObject::Create("Counter").Add<TextRenderer>();
    std::size_t early = 0;
    for (int frame = 0; frame <= 180; ++frame) {
        counter.SetText(std::to_string(1000 + frame));
        scene.Draw();
        if (frame == 30) early = scene.Textures().Bytes();
    }
    EXPECT_LT(scene.Textures().Bytes(), early * 3 / 2);
    EXPECT_EQ(scene.DrawCalls(), 1);
}

/// What a texture holds in `place`, copied pixel for pixel.
Bitmap TexelsOf(SDL_Renderer& renderer, SDL_Texture& texture, const SDL_Rect& place) {
    const SdlHandle<SDL_Texture> target(
        SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, place.w, place.h));
    SDL_Texture* const before = SDL_GetRenderTarget(&renderer);
    SDL_SetRenderTarget(&renderer, target.get());
    SDL_SetTextureBlendMode(&texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(&texture, SDL_ScaleModeNearest);
    SDL_RenderCopy(&renderer, &texture, &place, nullptr);
    Bitmap texels({place.w, place.h});
    SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_RGBA32, texels.pixels.data(), texels.Pitch());
    SDL_SetRenderTarget(&renderer, before);
    return texels;
}

/// Small pictures are copied with their border and big ones sent without a copy; either way the texture holds each
/// picture inside a border of its own edge pixels, whether on a shared page, on one of its own, or on one made ahead.
TEST(Atlas, EveryPictureLiesInABorderOfItsOwnEdge) {
    Offscreen screen;
    SDL_Renderer& renderer = *screen.NativeRenderer();
    Atlas atlas(renderer);
    RandomStream noise(3);
    const struct {
        Vec2i size;
        bool reserved;
    } cases[] = {{{40, 30}, false}, {{700, 300}, false}, {{600, 900}, false}, {{600, 900}, true}, {{40, 30}, true}};
    for (const auto& [size, reserved] : cases) {
        Bitmap bitmap(size);
        for (Pixel& pixel : bitmap.pixels) {
            pixel = {static_cast<std::uint8_t>(noise.Range(0, 256)), static_cast<std::uint8_t>(noise.Range(0, 256)),
                     static_cast<std::uint8_t>(noise.Range(0, 256)), static_cast<std::uint8_t>(noise.Range(0, 256))};
        }
        // A texture made ahead, or a spare promised, is the one that the picture of a page of its own gets.
        const bool own = size.y > 400;
        if (reserved) {
            atlas.Reserve(size);
            EXPECT_TRUE(atlas.IsReadyFor(size));
        }
        const std::size_t bytes = atlas.Bytes();
        const Atlas::Lease region = atlas.Add(bitmap, false, reserved);
        if (reserved && own) EXPECT_EQ(atlas.Bytes(), bytes);
        Vec2i page;
        SDL_QueryTexture(region->texture, nullptr, nullptr, &page.x, &page.y);
        // The region's origin is the picture's bottom left, inside the border.
        const Vec2i corner = Vec2i(glm::round(region->uvOrigin * Vec2(page))) - Vec2i(1, 1 + size.y);
        const Bitmap texels = TexelsOf(renderer, *region->texture, {corner.x, corner.y, size.x + 2, size.y + 2});
        EXPECT_TRUE(texels.pixels == bitmap.Padded().pixels) << size.x << "x" << size.y;
    }
}

/// Pictures of one colour each, which a quad through the middle of each shows.
class SharedPage : public RuntimeTest {
protected:
    Atlas::Lease Add(Vec2i size) {
        const auto index = static_cast<std::uint8_t>(colors.size());
        const Pixel color{static_cast<std::uint8_t>(index * 37), static_cast<std::uint8_t>(255 - index * 3),
                          static_cast<std::uint8_t>(index * 11 + 5), 255};
        colors.push_back(color);
        return atlas.Add(Bitmap(size, color));
    }

    /// Whether each lease of `leases` shows its own colour, the nth being the `firsts[n]`th picture added.
    void ExpectEachShowsItsColor(const std::vector<Atlas::Lease>& leases, const std::vector<std::size_t>& firsts) {
        for (std::size_t i = 0; i < leases.size(); ++i) {
            const Vec2 corner(static_cast<float>(i % 20 * 12), static_cast<float>(i / 20 * 12));
            const Vec2 uv = leases[i]->uvOrigin + leases[i]->uvSpan * 0.5f;
            Batcher::Batch quad{
                .texture = leases[i]->texture, .blending = Batcher::Blending::Opaque, .clip = {{}, Screen::Size()}};
            for (const Vec2& offset : {Vec2(0, 0), Vec2(10, 0), Vec2(10, 10), Vec2(0, 10)}) {
                quad.vertices.push_back({corner + offset, uv, {255, 255, 255, 255}});
            }
            quad.indices = {0, 1, 2, 0, 2, 3};
            Batcher::Submit(*screen.NativeRenderer(), quad);
        }
        const Bitmap shown = screen.ReadBack();
        for (std::size_t i = 0; i < leases.size(); ++i) {
            const Pixel seen = shown.pixels[(i / 20 * 12 + 5) * shown.size.x + i % 20 * 12 + 5];
            const Pixel wanted = colors[firsts[i]];
            EXPECT_EQ(std::tie(seen.r, seen.g, seen.b), std::tie(wanted.r, wanted.g, wanted.b))
                << "picture " << firsts[i];
        }
    }

    /// Whether a quad of the whole region, drawn pixel for pixel, shows the `index`th picture's colour everywhere.
    void ExpectShownWhole(const Atlas::Lease& lease, std::size_t index) {
        SDL_Renderer& renderer = *screen.NativeRenderer();
        SDL_SetRenderDrawColor(&renderer, 0, 0, 0, 255);
        SDL_RenderClear(&renderer);
        const Vec2 size(lease->size);
        Batcher::Batch quad{
            .texture = lease->texture, .blending = Batcher::Blending::Opaque, .clip = {{}, Screen::Size()}};
        for (const Vec2& corner : {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)}) {
            // The region's origin is the picture's bottom left.
            quad.vertices.push_back(
                {Vec2(corner.x, 1 - corner.y) * size, lease->uvOrigin + lease->uvSpan * corner, {255, 255, 255, 255}});
        }
        quad.indices = {0, 1, 2, 0, 2, 3};
        Batcher::Submit(renderer, quad);
        const Bitmap shown = screen.ReadBack();
        const Pixel wanted = colors[index];
        int wrong = 0;
        for (int y = 0; y < lease->size.y; ++y) {
            for (int x = 0; x < lease->size.x; ++x) {
                const Pixel seen = shown.At(x, y);
                wrong += std::tie(seen.r, seen.g, seen.b) != std::tie(wanted.r, wanted.g, wanted.b);
            }
        }
        EXPECT_EQ(wrong, 0) << "of picture " << index << ", " << lease->size.x << "x" << lease->size.y;
    }

    Offscreen screen;
    Atlas atlas{*screen.NativeRenderer()};
    std::vector<Pixel> colors;
};

/// Only big pictures are checked, one see-through pixel anywhere being enough to blend them.
TEST(Atlas, APictureOfItsOwnIsOpaqueOnlyIfEveryPixelIs) {
    Offscreen screen;
    Atlas atlas(*screen.NativeRenderer());
    const Vec2i size{700, 600};
    for (const int clear : {-1, 0, 5000, 700 * 600 - 1}) {
        Bitmap bitmap(size, {10, 20, 30, 255});
        if (clear >= 0) bitmap.pixels[clear].a = 254;
        EXPECT_EQ(atlas.Add(bitmap)->opaque, clear < 0) << clear;
    }
    EXPECT_FALSE(atlas.Add(Bitmap({40, 30}, {10, 20, 30, 255}))->opaque);
    EXPECT_FALSE(atlas.Reserve({40, 30})) << "a small picture goes on a shared page, which has no texture to make";
    EXPECT_TRUE(atlas.Reserve({900, 900}));
}

TEST_F(SharedPage, GrowsAndShrinksWithWhatItHoldsAndItsPicturesMoveWithIt) {
    const std::size_t empty = atlas.Bytes();
    std::vector<Atlas::Lease> leases;
    std::vector<std::size_t> firsts;
    for (std::size_t i = 0; i < 60; ++i) {
        leases.push_back(Add({40 + static_cast<int>(i % 5) * 30, 20 + static_cast<int>(i % 7) * 8}));
        firsts.push_back(i);
    }
    std::size_t held = 0;
    for (const Atlas::Lease& lease : leases) held += sizeof(Pixel) * (lease->size.x + 2) * (lease->size.y + 2);
    const std::size_t grown = atlas.Bytes();
    EXPECT_GT(grown, empty);
    EXPECT_LE(grown, 3 * held) << "a page of " << grown << " bytes for " << held << " bytes of pictures";
    EXPECT_EQ(std::ranges::count(leases, leases.front()->texture, &TextureRegion::texture), 60)
        << "the pictures went onto more than one page";
    atlas.Trim();
    ExpectEachShowsItsColor(leases, firsts);

    // The last ones added lie lowest: once they have gone for a while, the page gives back its lower rows. Its pixels
    // move after a read of the screen, which leaves its own way of reading behind.
    leases.resize(5);
    firsts.resize(5);
    atlas.Trim();
    EXPECT_EQ(atlas.Bytes(), grown) << "rows that have just emptied may soon be wanted again";
    int trims = 1;
    for (; trims < 1000 && atlas.Bytes() == grown; ++trims) atlas.Trim();
    EXPECT_LT(atlas.Bytes(), grown);
    EXPECT_GE(trims, 60) << "a second of frames at least";
    ExpectEachShowsItsColor(leases, firsts);
    for (std::size_t i = 0; i < 3; ++i) {
        leases.push_back(Add({300, 90}));
        firsts.push_back(colors.size() - 1);
    }
    ExpectEachShowsItsColor(leases, firsts);
}

/// A page made for a short picture is one shelf as tall as itself. Taller pictures that come after don't hang past its
/// bottom on that shelf, where their lower rows would be cut off and the renderer refuses a quad of them.
TEST_F(SharedPage, APictureTallerThanThePageThatHasRoomForItsWidthIsShownWhole) {
    std::vector<Atlas::Lease> leases{Add({200, 120})};
    Vec2i page;
    SDL_QueryTexture(leases.front()->texture, nullptr, nullptr, &page.x, &page.y);
    ASSERT_EQ(page.y, 128);
    for (const int height : {140, 250, 398}) leases.push_back(Add({150, height}));
    for (std::size_t i = 0; i < leases.size(); ++i) ExpectShownWhole(leases[i], i);
}

TEST(ShelfPacker, NeverOverlapsAndGetsAllItsRoomBack) {
    ShelfPacker packer({256, 256});
    RandomStream chance(1);
    std::vector<Rect> taken;
    const auto giveBackOne = [&] {
        const auto place = taken.begin() + chance.Range(0, static_cast<int>(taken.size()));
        packer.GiveBack(place->min, place->Size());
        taken.erase(place);
    };
    for (int i = 0; i < 2000; ++i) {
        const Vec2i size{chance.Range(1, 129), chance.Range(1, 60)};
        const std::optional<Vec2i> corner = packer.Take(size);
        if (!corner) {
            giveBackOne();
            continue;
        }
        const Rect place{*corner, *corner + size};
        ASSERT_EQ(place.Intersection({{}, {256, 256}}), place);
        ASSERT_TRUE(std::ranges::none_of(taken, [&](const Rect& other) { return other.Overlaps(place); }));
        taken.push_back(place);
    }
    while (!taken.empty()) giveBackOne();
    EXPECT_TRUE(packer.Take({256, 256}));
}

TEST(ShelfPacker, FitsAScreenfulOfManyHeightsInAPageThreeTimesItsArea) {
    constexpr Vec2i Page{512, 512};
    ShelfPacker packer(Page);
    RandomStream chance(2);
    int area = 0;
    while (area < Page.x * Page.y / 3) {
        const Vec2i size{chance.Range(8, 40), chance.Range(1, 100)};
        ASSERT_TRUE(packer.Take(size)) << "full at " << area * 100 / (Page.x * Page.y) << "% of its area";
        area += size.x * size.y;
    }
}

}  // namespace
}  // namespace glimmer
