/*
 * Draws small scenes offscreen and checks what a frame is reported to have changed, what it cost
 * to blend and clear, and when pictures are rasterised. Two of the tests go through `Frame`, which
 * advances the runtime before `scene` prepares and submits; the backdrop test lets `screen` draw
 * by itself and reads cost and pixels. A report is relative to the frame before, so the order of
 * changes within a test matters.
 */
#include "platform/graphics/camera.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/rendering/scene_renderer.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/host/offscreen.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

class Frames : public RuntimeTest {
protected:
    Frames() { camera.background = Color::Black(); }

    FrameChange Frame() {
        Step();
        const FrameChange change = scene.Prepare();
        scene.Submit();
        return change;
    }
    /// Until the sizes have settled and their own rasters are made.
    FrameChange Settle() {
        // Stops at the first frame with nothing new. After 20 frames without one it gives Some,
        // even if the last were only Ambient, so callers compare with None alone.
        for (int frame = 0; frame < 20; ++frame) {
            if (Frame() == FrameChange::None) return FrameChange::None;
        }
        return FrameChange::Some;
    }
    SpriteRenderer& Sprite(const char* name, SceneObject* parent = nullptr) {
        SceneObject& object = parent ? parent->AddChild(name) : SceneObject::Create(name);
        return object.Add<SpriteRenderer>(name);
    }

    Camera& camera = SceneObject::Create("Camera").Add<Camera>();
    // Must stay declared before `scene`, which takes its renderer: members are built in this order
    // and destroyed in reverse.
    Offscreen screen;
    SceneRenderer scene{*screen.NativeRenderer(), TextureCache::Pace::Live};
};

TEST_F(Frames, AFrameThatShowsNothingNewIsToldApartAndSoIsMotionForShow) {
    SpriteRenderer& still = Sprite("balls/red");
    SpriteRenderer& moving = Sprite("balls/blue");
    SceneObject& swarm = SceneObject::Create("Swarm");
    swarm.Add<AmbientMotion>();
    SpriteRenderer& firefly = Sprite("balls/green", &swarm);
    EXPECT_EQ(Frame(), FrameChange::Some);
    ASSERT_EQ(Settle(), FrameChange::None);
    EXPECT_EQ(Frame(), FrameChange::None);

    // Only what hangs under `swarm`, with its AmbientMotion, has moved. Next `moving` moves as
    // well, and that one ordinary change makes the whole frame Some.
    firefly.Object().SetPosition({0.5f, 0});
    EXPECT_EQ(Frame(), FrameChange::Ambient);
    firefly.Object().SetPosition({1, 0});
    moving.Object().SetPosition({0, 1});
    EXPECT_EQ(Frame(), FrameChange::Some);
    still.color = Color(1, 1, 1, 0.5f);
    EXPECT_EQ(Frame(), FrameChange::Some);
    EXPECT_EQ(Frame(), FrameChange::None);

    // Lost pixels are drawn again, whatever the list holds.
    scene.Forget();
    EXPECT_EQ(Frame(), FrameChange::Some);

    // A looping system counts as ambient with no AmbientMotion above it; once `loop` is cleared,
    // the same system makes the frame Some.
    auto& sparks = SceneObject::Create("Sparks").Add<ParticleSystem>(ParticleRecipe{.rate = 30, .loop = true});
    sparks.Play();
    RunFor(1);
    EXPECT_EQ(Frame(), FrameChange::Ambient);
    sparks.recipe.loop = false;
    EXPECT_EQ(Frame(), FrameChange::Some);
}

TEST_F(Frames, AnOpaqueBackdropIsDrawnUnblendedWithNothingClearedUnderIt) {
    const Art backdrop = Art::FromPng("backdrop", Bitmap({600, 600}, {0, 0, 255, 255}).EncodePng());
    const Art glass = Art::FromPng("glass", Bitmap({600, 600}, {255, 0, 0, 128}).EncodePng());
    SpriteRenderer& back = SceneObject::Create("Backdrop").Add<SpriteRenderer>(backdrop, SortingLayer::Background);
    back.size = {40, 40};
    SpriteRenderer& front = SceneObject::Create("Glass").Add<SpriteRenderer>(glass);
    front.size = {2, 2};

    const Bitmap picture = screen.Capture();
    const Batcher::Cost& cost = screen.FrameCost();
    EXPECT_FALSE(cost.cleared);
    EXPECT_EQ(cost.drawCalls, 2);
    // Measured in windows: the backdrop covers one window unblended, while the pane counts in both
    // figures and cancels out.
    EXPECT_NEAR(cost.covered - cost.blended, 1, 1e-3);
    EXPECT_GT(cost.blended, 0);
    EXPECT_LT(cost.blended, 0.1);
    const Pixel middle = picture.At(picture.size.x / 2, picture.size.y / 2), corner = picture.At(0, 0);
    EXPECT_EQ(corner, (Pixel{0, 0, 255, 255}));
    // Alpha 128 of 255 over opaque blue: red is 255 * 128 / 255 = 128, blue 255 * 127 / 255 = 127.
    EXPECT_NEAR(middle.r, 128, 2);
    EXPECT_NEAR(middle.b, 127, 2);

    // Seen through, the backdrop must be blended over the cleared window.
    back.color.a = 0.5f;
    screen.Capture();
    EXPECT_TRUE(screen.FrameCost().cleared);
    EXPECT_NEAR(screen.FrameCost().blended, screen.FrameCost().covered, 1e-3);
}

TEST_F(Frames, WhatIsAboutToComeToRestHasItsPicturesMadeBeforeItsMotion) {
    // As a popup's entrance grows its panel into place, with a part beside it that stands still.
    struct Case {
        const char* name;
        bool announced;
        bool rastersAfterTheFirstFrame;
    };
    for (const Case& each : {Case{"announced", true, false}, Case{"unannounced", false, true}}) {
        // Pictures of its own in each case, so that the cache holds none of them before.
        const auto picture = [&](const char* name, Pixel colour) {
            return Art::FromPng(fmt::format("{} {}", name, each.name), Bitmap({160, 120}, colour).EncodePng());
        };
        SceneObject& shown = SceneObject::Create("Shown");
        SceneObject& panel = shown.AddChild("Panel");
        panel.Add<SpriteRenderer>(picture("panel", {200, 180, 90, 255})).size = {4, 3};
        panel.AddChild("Badge")
            .Add<SpriteRenderer>(picture("badge", {20, 180, 90, 200}))
            .Object()
            .SetLocalPosition({1, 0});
        shown.AddChild("Beside")
            .Add<SpriteRenderer>(picture("beside", {20, 80, 190, 255}))
            .Object()
            .SetLocalPosition({0, 3});
        const float startScale = 0.6f;
        panel.SetLocalScale(startScale);
        if (each.announced) {
            // The callback tells where the panel will rest: it sets scale 1, reads the world
            // transform and puts the current scale back, so that asking leaves the pose as it was.
            AboutToComeToRest.Raise({shown, panel, [&panel] {
                                         const Vec2 scale = panel.LocalScale();
                                         panel.SetLocalScale(1);
                                         const Affine place = panel.ToWorld();
                                         panel.SetLocalScale(scale);
                                         return place;
                                     }});
        }
        Frame();
        // Counted after the first frame, so that pictures made ahead for an announced rest belong
        // to the baseline and only later ones show as growth.
        const int rasters = scene.Textures().RasterCount();
        constexpr int Growing = 12;
        for (int frame = 1; frame <= Growing; ++frame) {
            // Frame 6 of 12, for example, gives 0.6 + 0.4 * 6 / 12 = 0.8.
            panel.SetLocalScale(startScale + (1 - startScale) * static_cast<float>(frame) / Growing);
            Frame();
        }
        EXPECT_EQ(Settle(), FrameChange::None) << each.name;
        EXPECT_EQ(scene.Textures().RasterCount() > rasters, each.rastersAfterTheFirstFrame) << each.name;
        shown.Destroy();
        Step();
    }
}

}  // namespace
}  // namespace glimmer
