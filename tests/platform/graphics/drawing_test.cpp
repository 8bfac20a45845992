/*
 * Draws small scenes off screen and checks the colours at chosen points of the world. The fixture
 * sets up a camera on black, a picture with four coloured quarters and a plain white one to be
 * tinted; Seen captures the screen and turns each point into a letter, so an expected picture
 * reads as a short word. Every look draws afresh, so a test can change one property and look
 * again. Only exact colours have a letter, which is why points keep a little away from edges,
 * where a blend would read as '?'. The last test needs no scene and feeds damaged data to the
 * decoder.
 */
#include "platform/graphics/camera.h"
#include "platform/graphics/line_renderer.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/graphics/text_renderer.h"
#include "platform/host/offscreen.h"
#include "platform/storage/files.h"
#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

/// 200 x 200 around a negative origin: red and lime above, blue and white below.
constexpr const char* Quarters = R"(<svg width="200" height="200" viewBox="-100 -100 200 200">
    <rect x="-100" y="-100" width="100" height="100" fill="#f00"/><rect y="-100" width="100" height="100" fill="#0f0"/>
    <rect x="-100" width="100" height="100" fill="#00f"/><rect width="100" height="100" fill="#fff"/></svg>)";

/// A world unit is 50 pixels, on black.
class Drawing : public RuntimeTest {
protected:
    Drawing() { camera.background = Color::Black(); }

    // The square is two units wide and centred on its object, so without a move it covers the
    // origin. White takes on the tint exactly.
    SpriteRenderer& Square(Color color, SceneObject* parent = nullptr) {
        SceneObject& object = parent ? parent->AddChild("Square") : SceneObject::Create("Square");
        SpriteRenderer& square = object.Add<SpriteRenderer>(white);
        square.color = color;
        return square;
    }

    /// A letter for the colour at each world point: one of "rgbw", '.' for black, '?' for any other.
    std::string Seen(std::initializer_list<Vec2> points) {
        const std::pair<Pixel, char> names[] = {{{255, 0, 0, 255}, 'r'},
                                                {{0, 255, 0, 255}, 'g'},
                                                {{0, 0, 255, 255}, 'b'},
                                                {{255, 255, 255, 255}, 'w'},
                                                {{0, 0, 0, 255}, '.'}};
        const Bitmap picture = screen.Capture();
        std::string seen;
        for (const Vec2& point : points) {
            const auto name = std::ranges::find(names, At(picture, point), &std::pair<Pixel, char>::first);
            seen += name == std::end(names) ? '?' : name->second;
        }
        return seen;
    }
    // The middles of the quarters, in the order upper left, upper right, lower left, lower right.
    std::string SeenQuarters() { return Seen({{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}}); }

    Pixel At(const Bitmap& picture, Vec2 world) const {
        const Vec2i pixel = camera.WorldToScreen(world);
        // Screen points count upwards from the bottom and bitmap rows downwards from the top, so
        // the row is turned round.
        return picture.At(pixel.x, picture.size.y - 1 - pixel.y);
    }

    static constexpr Color Red{1, 0, 0}, Green{0, 1, 0}, Blue{0, 0, 1};
    const Art quarters = Art::FromSvg("quarters", Quarters);
    const Art white = Art::FromPng("white", Bitmap({200, 200}, {255, 255, 255, 255}).EncodePng());
    Camera& camera = SceneObject::Create("Camera").Add<Camera>();
    Offscreen screen;
};

TEST_F(Drawing, SpritesFollowTheirTransformsAndTheCamera) {
    auto& sprite = SceneObject::Create("Sprite").Add<SpriteRenderer>("quarters");
    EXPECT_EQ(SeenQuarters(), "rgbw");
    // Just inside and just outside the edges, which lie one unit from the middle.
    EXPECT_EQ(Seen({{0.99f, 0.99f}, {1.01f, 0.5f}, {-0.99f, -0.99f}, {-0.5f, -1.01f}}), "g.b.");
    sprite.flipX = true;
    EXPECT_EQ(SeenQuarters(), "grwb");
    sprite.flipX = false;
    // A quarter turn against the clock: lime moves from the upper right to the upper left, and
    // white follows it up.
    sprite.Object().SetRotation(90);
    EXPECT_EQ(SeenQuarters(), "gwrb");

    // The points are given in the world and converted by the camera, so moving it, zooming out and
    // resizing the screen must leave the letters as they were.
    camera.Object().SetPosition({7, -12});
    camera.viewScale = 2;
    Screen::SetSize({800, 600});
    EXPECT_NEAR(camera.OrthographicSize(), 19.2f, 1e-4f);
    EXPECT_EQ(SeenQuarters(), "gwrb");
}

TEST_F(Drawing, ASpriteAtRestIsSharpBetweenPixels) {
    // Off the pixel grid by 0.35 and 0.6 of a pixel. Drawn there as it stands, the picture would
    // mix its colours along every edge.
    SceneObject::Create("Sprite").Add<SpriteRenderer>(quarters).Object().SetPosition({0.007f, 0.012f});
    // A channel that is neither 0 nor 255 gives a remainder.
    const auto isBlend = [](Pixel pixel) { return pixel.r % 255 != 0 || pixel.g % 255 != 0 || pixel.b % 255 != 0; };
    EXPECT_EQ(std::ranges::count_if(screen.Capture().pixels, isBlend), 0);
}

TEST_F(Drawing, ABigPictureMostlyOffScreenShowsItsPixelsWhereTheWholeWouldBe) {
    // 1200 pixels square on a screen of 540 x 960: only its middle is rasterised.
    Screen::SetSize({540, 960});
    SceneObject::Create("Sprite").Add<SpriteRenderer>(quarters).Object().SetLocalScale(12);
    // Close to the lines where the colours meet, so a part put in the wrong place or at the wrong
    // scale would show. The next points lie near the corners of the screen.
    EXPECT_EQ(Seen({{-0.1f, 0.1f}, {0.1f, 0.1f}, {-0.1f, -0.1f}, {0.1f, -0.1f}}), "rgbw");
    EXPECT_EQ(Seen({{-5.3f, 9.5f}, {5.3f, 9.5f}, {-5.3f, -9.5f}, {5.3f, -9.5f}}), "rgbw");
}

TEST_F(Drawing, FillsShowTheirShare) {
    auto& sprite = SceneObject::Create("Sprite").Add<SpriteRenderer>(quarters);
    // The points sampled lie at 1/4 and 3/4 of the width and height, so 0.3 from the left reaches
    // the first column and 0.2 reaches nothing. Round fills begin at the top, where the quarters'
    // middles come at 1/8, 3/8, 5/8 and 7/8 of the turn: 0.7 clockwise takes in lime, white and
    // blue.
    const std::pair<Fill, const char*> cases[] = {
        {{FillMethod::FromLeft, 0.3f}, "r.b."},         {{FillMethod::FromLeft, 0.2f}, "...."},
        {{FillMethod::FromRight, 0.7f}, ".g.w"},        {{FillMethod::FromBottom, 0.5f}, "..bw"},
        {{FillMethod::FromTop, 0.5f}, "rg.."},          {{FillMethod::Clockwise, 0.2f}, ".g.."},
        {{FillMethod::Clockwise, 0.7f}, ".gbw"},        {{FillMethod::CounterClockwise, 0.5f}, "r.b."},
        {{FillMethod::CounterClockwise, 0.8f}, "r.bw"}, {{FillMethod::Clockwise, 0}, "...."}};
    for (const auto& [fill, expected] : cases) {
        sprite.fill = fill;
        EXPECT_EQ(SeenQuarters(), expected) << static_cast<int>(fill.method) << " at " << fill.amount;
    }
}

TEST_F(Drawing, SlicesKeepTheirMarginsAndTilesRepeat) {
    // The margins are left, top, right and bottom, and the blue inner part fills exactly what they
    // leave free.
    const Art frame = Art::FromSvg("frame", R"(<svg width="100" height="100" data-slice="20 10 30 40">
        <rect width="100" height="100" fill="#f00"/><rect x="20" y="10" width="50" height="50" fill="#00f"/></svg>)");
    auto& sprite = SceneObject::Create("Sprite").Add<SpriteRenderer>(frame);
    sprite.size = {4, 4};
    // Stretched to four units, the red margins keep their 0.2 on the left and 0.3 on the right, so
    // the colour changes at -1.8 and 1.7. From top to bottom it changes at 1.9 and -1.6.
    EXPECT_EQ(Seen({{-1.83f, 0}, {-1.7f, 0}, {1.6f, 0}, {1.73f, 0}}), "rbbr");
    EXPECT_EQ(Seen({{0, 1.93f}, {0, 1.8f}, {0, -1.5f}, {0, -1.63f}}), "rbbr");

    sprite.sprite = quarters;
    sprite.tiled = true;
    sprite.size = {3, 4};
    // Tiles of two units start at the lower left corner, (-1.5, -2). The second column begins at
    // 0.5 and is cut off at 1.5, so x = 1 shows a left half again and 1.7 lies outside.
    EXPECT_EQ(Seen({{-1, -1.5f}, {0, -1.5f}, {1, -1.5f}, {1.7f, -1.5f}, {1, 1.5f}}), "bwb.r");
}

TEST_F(Drawing, OrderIsLayerThenOrderThenTreeAndGroupsSortAsOne) {
    SpriteRenderer &red = Square(Red), &green = Square(Green);
    // The single point is the origin, which all the squares cover. Layer and order are equal here,
    // so the later object lies on top.
    EXPECT_EQ(Seen({{}}), "g");
    red.sortingOrder = 1;
    EXPECT_EQ(Seen({{}}), "r");
    // The layer outranks the order: -5 in the foreground still covers red's 1.
    green.SetSorting(SortingLayer::Foreground, -5);
    EXPECT_EQ(Seen({{}}), "g");

    auto& group = SceneObject::Create("Group").Add<SortingGroup>();
    SpriteRenderer& blue = Square(Blue, &group.Object());
    // Inside a group this sorting counts only among the group's members, so the whole group stays
    // below green until overrideSorting lifts blue out of it.
    blue.SetSorting(SortingLayer::Overlay, 9);
    EXPECT_EQ(Seen({{}}), "g");
    blue.overrideSorting = true;
    EXPECT_EQ(Seen({{}}), "b");
    blue.overrideSorting = false;
    group.SetSorting(SortingLayer::UI);
    // Within the group the order decides, 10 over 9, whatever layers the two squares name.
    Square(Color::White(), &group.Object()).SetSorting(SortingLayer::Background, 10);
    EXPECT_EQ(Seen({{}}), "w");
    group.Object().SetActive(false);
    green.SetEnabled(false);
    EXPECT_EQ(Seen({{}}), "r");
}

TEST_F(Drawing, ClipsAndOpacityReachDownTheTreeAndNoFurther) {
    SceneObject& outer = SceneObject::Create("Outer");
    outer.Add<FixedClip>(Rect{{-1, 0}, {1, 1}});
    SpriteRenderer& clipped = Square(Red, &outer);
    // The clips intersect: the outer one leaves the upper half and this one the right half, so
    // only the upper right quarter shows red.
    clipped.Object().Add<FixedClip>(Rect{{0, -1}, {1, 1}});
    // Hangs outside the clipped tree, so neither clip nor the later opacity may touch it.
    Square(Blue).Object().SetPosition({-1, -1});
    EXPECT_EQ(SeenQuarters(), ".rb.");

    outer.Add<OpacityGroup>(0.5f);
    clipped.SetAlpha(0.5f);
    // The opacities multiply: 0.5 * 0.5 * 255 is about 64.
    EXPECT_NEAR(At(screen.Capture(), {0.5f, 0.5f}).r, 64, 2);
    EXPECT_EQ(SeenQuarters(), ".?b.");
}

TEST_F(Drawing, LightAddsUpAndGreyDrainsColour) {
    Square({1, 1, 0});
    // Blue is added to the yellow below instead of covering it, which makes white.
    Square(Blue).additive = true;
    EXPECT_EQ(Seen({{}}), "w");

    SceneObject::Create("Grey").Add<SpriteRenderer>(quarters).greyedOut = true;
    const Pixel grey = At(screen.Capture(), {-0.5f, 0.5f});
    // Red counts for about 0.299 of the brightness, and 0.299 * 255 is 76 in all three channels.
    EXPECT_EQ(grey, (Pixel{76, 76, 76, 255}));
}

TEST_F(Drawing, ASpriteKeepsItsSizeOnAndOffACanvas) {
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.Add<CanvasSpace>();
    // Makes one canvas unit so small that the canvas as a whole matches the world's scale. The
    // square must then be as large below the canvas as it is after leaving it.
    canvas.SetLocalScale(1 / CanvasUnitsPerWorldUnit);
    SpriteRenderer& square = Square(Red, &canvas);
    EXPECT_EQ(Seen({{0.9f, 0}, {1.1f, 0}}), "r.");
    square.Object().SetParent(nullptr);
    EXPECT_EQ(Seen({{0.9f, 0}, {1.1f, 0}}), "r.");
}

TEST_F(Drawing, LinesAreSolidOrDottedRoundTheirBends) {
    auto& line = SceneObject::Create("Line").Add<LineRenderer>();
    line.points = {{0, 0}, {1.5f, 0}, {1.5f, 2}};
    line.width = 0.4f;
    // Half the width is 0.2, so 0.15 from the middle is inside and 0.25 outside. The third point
    // is about 0.21 from the bend, so the outer corner has to be filled beyond a round joint.
    EXPECT_EQ(Seen({{0.5f, 0.15f}, {0.5f, 0.25f}, {1.65f, -0.15f}, {1.5f, 1}}), "w.ww");
    line.dotSpacing = 1;
    // With a spacing of 1 the dots fall at 0.25, 1.25 and 2.25 along the line. The last is past
    // the bend, which lies at 1.5, and so 0.75 up the second stretch.
    line.dotOffset = 2.25f;
    EXPECT_EQ(Seen({{0.25f, 0}, {0.75f, 0}, {1.25f, 0}, {1.5f, 0.3f}, {1.5f, 0.75f}}), "w.w.w");
}

TEST_F(Drawing, ParticlesFlyAndFallAndMayStayBehind) {
    auto& system = SceneObject::Create("Particles")
                       .Add<ParticleSystem>(ParticleRecipe{.bursts = {{1}},
                                                           .life = 2,
                                                           .speed = 200,
                                                           .direction = 0,
                                                           .gravity = 400,
                                                           .colors = {Red},
                                                           .alphaOverLife = {}});
    Step(60);
    // After one second the particle has flown 200 to the right and fallen 400 / 2 = 200, which is
    // two world units each way.
    EXPECT_EQ(Seen({{2, -2}, {0, 0}}), "r.");
    // Particles hang on their system by default, so this one moves along by -3.
    system.Object().SetPosition({-3, 0});
    EXPECT_EQ(Seen({{2, -2}, {-1, -2}}), ".r");

    system.Clear();
    // From here on a particle belongs to the world and stays at (-3, 0) when its system leaves.
    system.recipe.worldSpace = true;
    system.Emit(1);
    system.Object().SetPosition({3, 3});
    EXPECT_EQ(Seen({{-3, 0}, {3, 3}}), "r.");
}

TEST_F(Drawing, TextIsCentredOutlinedAndFadesAsAWhole) {
    // The stem of this I is about 0.9 units wide, and it is 2.9 high.
    const TextStyle style{
        .size = 400, .outline = 40, .outlineColor = Blue, .shadowOffset = {0, -50}, .shadowColor = Green};
    auto& text = SceneObject::Create("Text").Add<TextRenderer>("<color=#FF0000>I</color>", style);
    // Down the middle of the letter: the face ends at 1.45, the outline adds 0.4, and the shadow
    // lies 0.5 lower and so shows between -1.85 and -2.35.
    EXPECT_EQ(Seen({{0, 2}, {0, 1.7f}, {0, 1.35f}, {0, -1.35f}, {0, -1.7f}, {0, -2.1f}, {0, -2.5f}}), ".brrbg.");
    text.SetAlpha(0.5f);
    const Pixel faded = At(screen.Capture(), {});
    EXPECT_NEAR(faded.r, 128, 2);
    // If the face and the outline faded one by one, the blue beneath would shine through the red.
    EXPECT_EQ(faded.b, 0);

    text.SetAlpha(1);
    text.SetText("<sprite=quarters>");
    EXPECT_EQ(SeenQuarters(), "rgbw");
}

TEST_F(Drawing, AMissingPictureIsOneFaultAndTheRestIsDrawn) {
    SceneObject::Create("Missing").Add<SpriteRenderer>("no/such");
    Square(Red);
    // A second drawing besides the one in Seen: the missing picture must still be reported only
    // once.
    screen.Draw();
    EXPECT_EQ(Seen({{}}), "r");
    // The assignment also tells the fixture to expect the fault.
    EXPECT_EQ(Faults::Count(), expectedFaults = 1);
    EXPECT_EQ(Logged("no/such"), 1);

    EXPECT_TRUE(Art::Exists("balls/red"));
    // Names the same picture by a way out of the art folder and back, which is refused.
    EXPECT_FALSE(Art::Exists("../art/balls/red"));
    EXPECT_THROW(Art::FromSvg("bad", "<html>Not found</html>"), std::invalid_argument);
    EXPECT_THROW(Art::FromPng("bad", "not a picture"), std::invalid_argument);
}

TEST_F(Drawing, AScreenshotHoldsThePixelsOrSaysWhyNot) {
    SceneObject::Create("Sprite").Add<SpriteRenderer>(quarters);
    const std::filesystem::path file = userFolder.Path() / "shot.png";
    screen.Screenshot(file);
    EXPECT_TRUE(Bitmap::Decode(Files::Read(file), "PNG").pixels == screen.Capture().pixels);
    // The first screenshot is a plain file, so nothing can be written below it.
    EXPECT_THROW(screen.Screenshot(file / "below-a-file.png"), FileError);
}

TEST(Bitmap, APictureCutShortOrBlankIsRefusedWithAClearErrorAndNothingOnTheTerminal) {
    const std::string whole = Bitmap({4, 4}, {0, 0, 255, 255}).EncodePng();
    EXPECT_EQ(Bitmap::Decode(whole, "PNG").size, Vec2i(4, 4));
    // No data at all, zeros of the right length, the start of another format, and a PNG that lacks
    // its first three bytes.
    for (const std::string& bad :
         {std::string(), std::string(whole.size(), '\0'), std::string("GIF89a"), whole.substr(3)}) {
        // Collects whatever is printed during decoding, so that a message besides the exception is
        // noticed.
        testing::internal::CaptureStderr();
        EXPECT_THROW(Bitmap::Decode(bad, "PNG"), std::invalid_argument);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

}  // namespace
}  // namespace glimmer
