#include "platform/graphics/rendering/part_picture.h"

#include "platform/graphics/camera.h"
#include "platform/graphics/rendering/scene_renderer.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/host/offscreen.h"
#include "tests/support/pictures.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

/// A see-through colour over the whole window, as a popup's dimming lays it.
class Veil final : public Drawable {
public:
    void Paint(Painter& painter) override { painter.Solid({{-50, -50}, {50, 50}}); }
};

struct Difference {
    int most = 0;
    double mean = 0;
};

Difference Compare(const Bitmap& a, const Bitmap& b) {
    Difference difference;
    long long sum = 0;
    for (std::size_t index = 0; index < a.pixels.size(); ++index) {
        const Pixel one = a.pixels[index], other = b.pixels[index];
        for (const int channel : {std::abs(one.r - other.r), std::abs(one.g - other.g), std::abs(one.b - other.b)}) {
            difference.most = std::max(difference.most, channel);
            sum += channel;
        }
    }
    difference.mean = static_cast<double>(sum) / (3.0 * static_cast<double>(a.pixels.size()));
    return difference;
}

/// A popup of layers over a dimmed scene, as the window draws it and as it is drawn item by item.
class PartPictureTest : public RuntimeTest {
protected:
    PartPictureTest() {
        camera.background = Color(0.2f, 0.1f, 0.3f);
        SceneObject::Create("Backdrop")
            .Add<SpriteRenderer>(Art::FromPng("part backdrop", Gradient({300, 500}, 255, 120).EncodePng()),
                                 SortingLayer::Background)
            .size = {40, 40};
        Veil& veil = SceneObject::Create("Veil").Add<Veil>();
        veil.SetSorting(SortingLayer::UI);
        veil.color = Color::Hex(0x140a30, 0.7f);

        const Art glass = Art::FromPng("part glass", Gradient({200, 160}, 150, 120).EncodePng());
        content.Add<OpacityGroup>();
        for (int layer = 0; layer < 4; ++layer) {
            SpriteRenderer& sprite = content.AddChild("Layer").Add<SpriteRenderer>(glass, SortingLayer::Popup);
            sprite.size = {6 - layer, 5 - layer};
            sprite.sortingOrder = layer;
            sprite.additive = layer == 3;
            sprite.Object().SetLocalPosition({0.3f * layer, -0.2f * layer});
        }
        // A part of it that fades by itself, and one that blinks. What moves is drawn sharp only once it stands still,
        // which the pictures to compare with, drawn still, always are.
        SceneObject& badge = content.AddChild("Badge");
        badge.Add<OpacityGroup>(0.5f);
        SpriteRenderer& mark = badge.Add<SpriteRenderer>("balls/red", SortingLayer::Popup);
        mark.sortingOrder = 5;
        blinking = &content.AddChild("Blinking").Add<SpriteRenderer>("balls/blue", SortingLayer::Popup);
        blinking->sortingOrder = 6;
        blinking->Object().SetLocalPosition({-1, 0.5f});
    }

    void Announce() {
        AboutToComeToRest.Raise({shown, content, [this] {
                                     const Vec2 scale = content.LocalScale();
                                     content.SetLocalScale(1);
                                     const Affine place = content.ToWorld();
                                     content.SetLocalScale(scale);
                                     return place;
                                 }});
    }

    /// Draws a frame as the window does and item by item, and tells how far apart the two are.
    Difference Frame() {
        Step();
        if (scene.Prepare() != FrameChange::None) scene.Submit();
        const Bitmap window = screen.ReadBack();
        return Compare(window, screen.Capture());
    }

    void Pose(float scale, float strength, int frame) {
        content.SetLocalScale(scale);
        content.Require<OpacityGroup>().alpha = strength;
        blinking->color.a = 0.6f + 0.4f * std::sin(0.7f * static_cast<float>(frame));
    }

    Camera& camera = SceneObject::Create("Camera").Add<Camera>();
    SceneObject& shown = SceneObject::Create("Popup");
    SceneObject& content = shown.AddChild("Content");
    SpriteRenderer* blinking = nullptr;
    Offscreen screen;
    SceneRenderer scene{*screen.NativeRenderer(), TextureCache::Pace::Live, Batcher::Stills::Kept};
};

TEST_F(PartPictureTest, AMovingPartIsBlendedAsOnePictureAndLooksAsItsItemsDo) {
    Pose(0.6f, 0, 0);
    Announce();
    constexpr int Entrance = 12;
    float mostBlended = 0;
    for (int frame = 1; frame <= Entrance; ++frame) {
        const float progress = static_cast<float>(frame) / Entrance;
        Pose(0.6f + 0.4f * progress, progress, frame);
        const Difference difference = Frame();
        // Scaled from its picture at rest, where the items are drawn from rasters of their own size, and faded as a
        // whole, where each item would let those beneath it show through.
        EXPECT_LT(difference.mean, 1.5) << "frame " << frame;
        mostBlended = std::max(mostBlended, scene.FrameCost().blended);
    }
    // The darkened copy of the scene and the picture, or the layers while they are small, in place of four layers
    // that blend 1.1 windows at rest over the darkened copy.
    EXPECT_LT(mostBlended, 1.5f);

    // In place, only what moves within it is drawn into the picture again, and the pixels are those of the items but
    // for rounding.
    for (int frame = 0; frame < 10; ++frame) {
        Pose(1, 1, Entrance + frame);
        EXPECT_LE(Frame().most, 3) << "frame " << frame;
        EXPECT_TRUE(scene.DrewPartAsPicture()) << "frame " << frame;
    }

    // Once it is gone, so is its picture, and the scene is drawn as before.
    shown.Destroy();
    Step();
    EXPECT_LE(Frame().most, 1);
    EXPECT_FALSE(scene.DrewPartAsPicture());
}

TEST_F(PartPictureTest, WhileMostOfItChangesInEveryFrameItIsDrawnItemByItem) {
    Pose(1, 1, 0);
    Announce();
    Frame();
    // Every layer changes colour in every frame, which would draw all of the picture again.
    std::vector<SpriteRenderer*> layers;
    for (int layer = 0; layer < 4; ++layer) layers.push_back(content.Children()[layer]->Get<SpriteRenderer>());
    for (int frame = 0; frame < 10; ++frame) {
        for (SpriteRenderer* layer : layers) layer->color = Color(1, 1, 1, 0.5f + 0.04f * frame);
        EXPECT_LE(Frame().most, 3) << "frame " << frame;
    }
    EXPECT_FALSE(scene.DrewPartAsPicture());
    // Once it holds still, the picture is brought up to date and drawn again.
    for (int frame = 0; frame < 6; ++frame) EXPECT_LE(Frame().most, 3) << "frame " << frame;
    EXPECT_TRUE(scene.DrewPartAsPicture());
}

TEST_F(PartPictureTest, ABigLayerAtItsBottomThatTurnsIsDrawnByItselfUnderThePictureOfTheRest) {
    Pose(1, 1, 0);
    Announce();
    Frame();
    // As rays turn behind a panel.
    SpriteRenderer& bottom = *content.Children()[0]->Get<SpriteRenderer>();
    for (int frame = 0; frame < 12; ++frame) {
        bottom.Object().SetLocalRotation(2.0f * static_cast<float>(frame + 1));
        EXPECT_LE(Frame().most, 3) << "frame " << frame;
    }
    EXPECT_TRUE(scene.DrewPartAsPicture());
    EXPECT_LT(scene.FrameCost().blended, 1.2f) << "the darkened scene is copied, the layer and the picture blended";
}

TEST_F(PartPictureTest, APartThatReachesPastTheWindowIsDrawnItemByItemWhileItMoves) {
    // Wider than the window at rest: growing from smaller, it shows what lies beyond the window's edge at rest.
    content.Children()[0]->Get<SpriteRenderer>()->size = {60, 5};
    Pose(0.6f, 1, 0);
    Announce();
    for (int frame = 1; frame <= 8; ++frame) {
        Pose(0.6f + 0.05f * static_cast<float>(frame), 1, frame);
        EXPECT_LT(Frame().mean, 1.5) << "frame " << frame;
        if (frame > 1) EXPECT_FALSE(scene.DrewPartAsPicture()) << "frame " << frame;
    }
    Pose(1, 1, 0);
    for (int frame = 0; frame < 6; ++frame) EXPECT_LE(Frame().most, 3) << "frame " << frame;
    EXPECT_TRUE(scene.DrewPartAsPicture()) << "in place, all of it that shows is in the picture";
}

}  // namespace
}  // namespace glimmer
