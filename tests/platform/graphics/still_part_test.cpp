#include "platform/graphics/rendering/still_part.h"

#include "platform/graphics/camera.h"
#include "platform/graphics/rendering/scene_renderer.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/host/offscreen.h"
#include "tests/support/pictures.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

struct Step {
    std::vector<std::uint64_t> items;
    std::uint64_t context = 0;
    /// How many items the picture is made of after this frame, if it is made.
    std::optional<std::size_t> made;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    /// After the last step: what `Follow` said the picture still holds, and how many items had settled.
    std::size_t held, settled;
};

std::vector<Step> Repeated(const Step& step, int times) {
    return std::vector<Step>(times, step);
}

std::vector<Step> Then(std::vector<Step> steps, const std::vector<Step>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

TEST(StillPart, HoldsWhatHasSettledAndNothingThatChangedBelowIt) {
    constexpr int Settle = StillPart::SettleFrames;
    const auto made = [](std::vector<std::uint64_t> items, std::size_t count) { return Step{items, 0, count}; };
    const std::vector<Step> madeOfThree = Then(Repeated({{1, 2, 3}}, Settle + 1), {made({1, 2, 3}, 3)});
    const Case cases[] = {
        {"a list settles after a few frames unchanged", Repeated({{1, 2, 3}}, Settle + 1), 0, 3},
        {"one frame short of that, it has not", Repeated({{1, 2, 3}}, Settle), 0, 0},
        {"above an item that keeps changing, nothing settles",
         Then(Repeated({{1, 2, 3}}, Settle + 1), {{{1, 5, 3}}, {{1, 6, 3}}, {{1, 7, 3}}, {{1, 8, 3}}, {{1, 9, 3}}}), 0,
         1},
        {"the picture stays good while what lies above it changes", Then(madeOfThree, {{{1, 2, 3, 4}}, {{1, 2, 3, 5}}}),
         3, 3},
        {"a change below the top of the picture spoils it", Then(madeOfThree, {{{1, 2, 9}}}), 0, 2},
        {"a change at its bottom spoils it", Then(madeOfThree, {{{9, 2, 3}}}), 0, 0},
        {"so do fewer items than it holds", Then(madeOfThree, {{{1, 2}}}), 0, 2},
        {"and a new size of the window", Then(madeOfThree, {{{1, 2, 3}, 7}}), 0, 0},
        {"a spoilt picture is not good again when its items come back", Then(madeOfThree, {{{1, 2, 9}}, {{1, 2, 3}}}),
         0, 2},
        {"a part of the list can be held", Then(Repeated({{1, 2, 3}}, Settle + 1), {made({1, 2, 3}, 2), {{1, 2, 4}}}),
         2, 2},
    };
    for (const Case& each : cases) {
        StillPart still;
        std::size_t held = 0;
        for (const Step& step : each.steps) {
            held = still.Follow(step.items, step.context);
            if (step.made) still.Made(*step.made);
        }
        EXPECT_EQ(held, each.held) << each.name;
        EXPECT_EQ(still.Settled(), each.settled) << each.name;
    }
}

TEST(StillPart, IsDroppedWhenItsPixelsAreLost) {
    StillPart still;
    for (int frame = 0; frame <= StillPart::SettleFrames; ++frame) still.Follow(std::vector<std::uint64_t>{1, 2}, 0);
    still.Made(2);
    EXPECT_EQ(still.Follow(std::vector<std::uint64_t>{1, 2}, 0), 2u);
    still.Drop();
    EXPECT_EQ(still.Follow(std::vector<std::uint64_t>{1, 2}, 0), 0u);
}

class KeptPicture : public RuntimeTest {
protected:
    KeptPicture() {
        camera.background = Color(0.2f, 0.1f, 0.3f);
        SpriteRenderer& back = SceneObject::Create("Backdrop")
                                   .Add<SpriteRenderer>(Art::FromPng("backdrop", Gradient({300, 500}, 255).EncodePng()),
                                                        SortingLayer::Background);
        back.size = {40, 40};
        const Art glass = Art::FromPng("glass", Gradient({200, 200}, 140).EncodePng());
        for (int pane = 0; pane < 4; ++pane) {
            SpriteRenderer& sprite = SceneObject::Create("Glass").Add<SpriteRenderer>(glass);
            sprite.size = {3, 3};
            sprite.Object().SetPosition({pane - 1.5f, pane * 0.7f - 1});
            sprite.Object().SetRotation(pane * 17.0f);
            sprite.additive = pane == 3;
            panes.push_back(&sprite);
        }
        ball = &SceneObject::Create("Ball").Add<SpriteRenderer>("balls/red");
    }

    /// Draws a frame as the window does, then its very list whole, and says whether the two showed the same pixels.
    bool Frame() {
        Step();
        scene.Prepare();
        scene.Submit();
        const Bitmap kept = screen.ReadBack();
        std::vector<Batcher::Batch> whole;
        scene.Submit(&whole);
        return kept.pixels == screen.ReadBack().pixels;
    }
    /// Frames with the ball in flight, and how many of them made the picture again.
    int Fly(int frames) {
        int makes = 0;
        for (int frame = 0; frame < frames; ++frame) {
            ball->Object().SetPosition({0.05f * frame, 0.1f * frame});
            EXPECT_TRUE(Frame()) << "frame " << frame;
            makes += scene.FrameCost().keptMade;
        }
        return makes;
    }

    Camera& camera = SceneObject::Create("Camera").Add<Camera>();
    std::vector<SpriteRenderer*> panes;
    SpriteRenderer* ball = nullptr;
    Offscreen screen;
    SceneRenderer scene{*screen.NativeRenderer(), TextureCache::Pace::Live, Batcher::Stills::Kept};
};

TEST_F(KeptPicture, ShowsTheSamePixelsAsTheWholeListAndIsMadeAgainOnlyWhenWhatItHoldsChanges) {
    EXPECT_GE(Fly(30), 1);
    const Batcher::Cost& cost = scene.FrameCost();
    EXPECT_EQ(cost.itemsKept, 5) << "the backdrop and the panes, under the ball";
    EXPECT_EQ(cost.drawCalls, 2);
    EXPECT_LT(cost.blended, 0.05f);
    EXPECT_FALSE(cost.cleared);
    EXPECT_EQ(Fly(20), 0);

    panes[1]->color = Color(1, 1, 1, 0.5f);
    EXPECT_TRUE(Frame());
    EXPECT_EQ(scene.FrameCost().itemsKept, 0) << "the picture held the pane as it was";
    EXPECT_EQ(Fly(20), 1);
    EXPECT_EQ(scene.FrameCost().itemsKept, 5);

    // A picture whose pixels may be lost is made again.
    scene.Forget();
    EXPECT_EQ(Fly(20), 1);

    // What settles on top of what the picture holds is drawn onto it, and the pixels stay the same.
    ball->sortingOrder = 1;
    SpriteRenderer& cloud = SceneObject::Create("Cloud").Add<SpriteRenderer>("balls/red");
    cloud.size = {8, 8};
    EXPECT_EQ(Fly(20), 1);
    EXPECT_EQ(scene.FrameCost().itemsKept, 6);
}

TEST_F(KeptPicture, DrawsOnlyTheBoxAroundWhatChangedBelowTheRest) {
    // Under the panes, as a figure's idle loop lies under the bars, so that what lies above it can't be kept.
    ball->sortingOrder = -1;
    Fly(30);
    EXPECT_TRUE(scene.FrameCost().onlyChanged);
    EXPECT_LT(scene.FrameCost().covered, 1.3f) << "the window's picture and a box around the ball";
    EXPECT_LT(scene.FrameCost().blended, 0.2f);

    // What goes, what comes and what changes in the middle of the list leave their old places to be drawn again.
    ball->Object().SetActive(false);
    EXPECT_TRUE(Frame());
    ball->Object().SetActive(true);
    EXPECT_TRUE(Frame());
    panes[2]->Object().SetPosition({0.4f, 1.1f});
    EXPECT_TRUE(Frame());
    panes[0]->color = Color(1, 1, 1, 0.3f);
    EXPECT_TRUE(Frame());
    Fly(10);
    EXPECT_TRUE(scene.FrameCost().onlyChanged);

    // Two small things that move, one under the panes and one over them, leave the panes between them alone.
    SpriteRenderer& spark = SceneObject::Create("Spark").Add<SpriteRenderer>("balls/blue");
    spark.sortingOrder = 1;
    for (int frame = 0; frame < 10; ++frame) {
        ball->Object().SetPosition({0.05f * frame, 0.1f * frame});
        spark.Object().SetPosition({0.05f * frame + 0.3f, 0.1f * frame});
        EXPECT_TRUE(Frame()) << "frame " << frame;
    }
    EXPECT_TRUE(scene.FrameCost().onlyChanged);
    EXPECT_LT(scene.FrameCost().covered, 1.3f) << "the window's picture and a box around the two";
    spark.Object().Destroy();
    EXPECT_TRUE(Frame());

    // Lost pixels are drawn whole into the picture again before any box is.
    scene.Forget();
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(scene.FrameCost().onlyChanged);
    Fly(2);
    EXPECT_TRUE(scene.FrameCost().onlyChanged);
}

/// A see-through colour over the whole window, as a popup's dimming lays it.
class Veil final : public Drawable {
public:
    void Paint(Painter& painter) override { painter.Solid({{-50, -50}, {50, 50}}); }
};

/// The most that a channel differs by between two pictures, over the columns from `fromX` up to `toX` and the rows
/// from `fromY` up to `toY`.
int MostDifference(const Bitmap& a, const Bitmap& b, int fromX, int toX, int fromY = 0, int toY = 1 << 20) {
    int most = 0;
    for (int y = fromY; y < std::min(toY, a.size.y); ++y) {
        for (int x = fromX; x < toX; ++x) {
            const Pixel one = a.At(x, y), other = b.At(x, y);
            most = std::max({most, std::abs(one.r - other.r), std::abs(one.g - other.g), std::abs(one.b - other.b)});
        }
    }
    return most;
}

TEST_F(KeptPicture, UnderAVeilWhatLiesAboveIsExactAndWhatMovesBeneathIsAtMostOneAmbientStepOld) {
    // The ball moves for show on the right, under the veil; a card above the veil comes in on the left.
    Veil& veil = SceneObject::Create("Veil").Add<Veil>();
    veil.SetSorting(SortingLayer::UI);
    veil.color = Color::Hex(0x140a30, 0);
    SpriteRenderer& card = SceneObject::Create("Card").Add<SpriteRenderer>(
        Art::FromPng("card", Gradient({120, 160}, 255).EncodePng()), SortingLayer::Popup);
    card.size = {2.5f, 3};
    ball->Object().SetPosition({3, 2});
    const Vec2i size = Screen::Size();
    const int middle = size.x / 2;

    // Held from the seventh frame on.
    constexpr float veilHeld = 0.56f;
    std::vector<Bitmap> wholes;
    int shownLate = 0, copied = 0;
    bool drawnWhole = false;
    const auto frame = [&](int index, bool ballMoves, bool cardMoves) {
        if (ballMoves) ball->Object().SetPosition({3 + std::sin(index * 0.5f), 2 * std::cos(index * 0.3f)});
        if (cardMoves) card.Object().SetPosition({-3, -2 + 0.1f * index});
        Step();
        const FrameChange change = scene.Prepare();
        if (change == FrameChange::None) return change;
        scene.Submit();
        const Bitmap kept = screen.ReadBack();
        EXPECT_TRUE(scene.FrameCost().veiled) << "frame " << index;
        // The darkened copy, the card and at most a band of what lies beneath, drawn and darkened again, once it is
        // drawn whole, and but for a frame that makes the still picture. While the darkened copy is made, a band a
        // frame, the window is darkened in its place.
        const Batcher::Cost& cost = scene.FrameCost();
        if (drawnWhole && !cost.keptMade) {
            EXPECT_LT(cost.covered, 1.75f + (cost.darkenedWhole ? 1.0f / Batcher::BeneathStepFrames : 0))
                << "frame " << index;
        }
        // Once the veil holds still, what lies beneath is kept darkened, and copied without blending.
        if (index >= 9 && !cost.darkenedWhole && !cost.keptMade) {
            EXPECT_LT(cost.blended, 0.6f) << "frame " << index;
            ++copied;
        }
        std::vector<Batcher::Batch> whole;
        scene.Submit(&whole);
        wholes.push_back(screen.ReadBack());

        // The darkened copy may round a level apart from the veil blended over the scene.
        EXPECT_LE(MostDifference(kept, wholes.back(), 0, middle), 1) << "the card's side, frame " << index;
        // Each band across the window, a step's worth of frames, was drawn in one of the last frames of that step.
        constexpr int Bands = Batcher::BeneathStepFrames;
        for (int band = 0; band < Bands; ++band) {
            const int top = size.y * band / Bands, bottom = size.y * (band + 1) / Bands;
            bool matched = false;
            for (std::size_t back = 0; back < Bands && back < wholes.size() && !matched; ++back) {
                matched = MostDifference(kept, wholes[wholes.size() - 1 - back], middle, size.x, top, bottom) <= 1;
                shownLate += matched && back > 0;
            }
            EXPECT_TRUE(matched) << "band " << band << " of the ball's side shows none of the last frames, frame "
                                 << index;
        }
        drawnWhole = true;
        return change;
    };

    // The veil fades in while the card moves.
    for (int index = 0; index < 9; ++index) {
        veil.color.a = std::min(0.08f * (index + 1), veilHeld);
        EXPECT_NE(frame(index, false, true), FrameChange::None);
    }
    // The card goes on moving, and the ball beneath it starts to: every frame is drawn, the ball's side at most a
    // step late.
    for (int index = 9; index < 33; ++index) EXPECT_NE(frame(index, true, true), FrameChange::None);
    EXPECT_GT(shownLate, 0) << "what moves beneath was drawn in every frame";
    EXPECT_GT(copied, 0) << "the darkened copy of what lies beneath was never whole";

    // Once the card stands still, the frames in which only the ball moved beneath show nothing new.
    int drawn = 0;
    for (int index = 33; index < 57; ++index) drawn += frame(index, true, false) != FrameChange::None;
    // The ball lies in one band or two.
    EXPECT_LE(drawn, 1 + 24 * 2 / Batcher::BeneathStepFrames);
    EXPECT_GE(drawn, 24 / Batcher::BeneathStepFrames - 1);

    // Lost pixels are drawn again at once.
    scene.Forget();
    wholes.clear();
    drawnWhole = false;
    EXPECT_NE(frame(57, true, false), FrameChange::None);
    EXPECT_TRUE(scene.FrameCost().beneathDrawn);
}

}  // namespace
}  // namespace glimmer
