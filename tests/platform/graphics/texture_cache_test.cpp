#include "platform/graphics/rendering/scene_renderer.h"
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

TEST_F(Textures, ABigPictureShowsBlurredUntilItsWorkerIsDone) {
    EXPECT_LT(Ask(big, 0.5f), 300);
    Step();
    EXPECT_EQ(Ask(big, 0.5f), 1000);
}

TEST_F(Textures, APreloadedPictureIsSharpAtOnceEvenAfterAnUnload) {
    const Task<> preload = Art::Preload({big});
    EXPECT_FALSE(preload.IsDone());
    ASSERT_TRUE(RunUntil([&] { return preload.IsDone(); }));
    Application::UnloadUnusedAssets.Raise();
    EXPECT_EQ(Ask(big, 0.5f), 1000);
    EXPECT_EQ(cache.RasterCount(), 1);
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
