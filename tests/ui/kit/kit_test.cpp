/*
 * Tests the widget kit on a canvas where a pixel is a canvas unit until a test changes the
 * screen's size. A test builds widgets, adds them to the canvas, works them with a simulated
 * finger or lets frames pass, and then checks what they did or where they lie. Refs bound while
 * building give it hold of the parts inside.
 */
#include "ui/kit/kit.h"

#include "tests/support/widget_test.h"

namespace glimmer {
namespace {

using namespace ui;
using KitTest = WidgetTest;

// Receives what the dialog's close button tells its host, and counts it.
struct Host : Component, DialogHost {
    void OnCloseButton() override { ++closes; }
    int closes = 0;
};

TEST_F(KitTest, CloseTellsTheHostUnlessItHasListenersOfItsOwn) {
    Ref<Button> close;
    auto& host = Dialog("Title", {}, {.close = &close}).Add<Host>().AddTo(*canvas).Require<Host>();
    Tap(close);
    EXPECT_EQ(host.closes, 1);
    // Even a listener that does nothing takes the button over: the second tap leaves the count at
    // 1.
    close->Clicked.Subscribe(this, [] {});
    Tap(close);
    EXPECT_EQ(host.closes, 1);
}

TEST_F(KitTest, AButtonPressedAtItsEdgeSquashesClicksAndRecoversItsOwnScale) {
    int clicks = 0;
    SceneObject& button = MainButton("Go").Scale(1.5f).OnClick(this, [&] { ++clicks; }).AddTo(*canvas);
    // Two units inside the corner is a hit at full size, but the squash can draw the edge away
    // from under a finger that hasn't moved. The release still has to count as one click.
    Send(InputEvent::Press(RectOf(button).max - 2.0f));
    RunFor(0.5);
    // Measured against 1.5, not 1: the squash works from the button's own scale, and a recovery to
    // plain 1 would fail the last check.
    EXPECT_LT(button.LocalScale().y, 1.4f);
    LetGo();
    RunFor(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.LocalScale(), Vec2(1.5f));
}

TEST_F(KitTest, AWordyOverlongDialogStaysOnEveryScreenWithoutSpilling) {
    // The first word is long and has no space to break at, and the same text serves as title,
    // paragraph and button.
    const std::string words = "Geschwindigkeitsbegrenzungen jetzt aufheben";
    Widgets body(6, Well({GiftCell("icons/coin", "x1000000"), Paragraph(words), SmallButton("Abholen")}));
    body.push_back(Row({SecondButton(words), PriceButton("Auffüllen", 12500)}));
    Dialog(words, body).AddTo(*canvas);
    // The shapes are 9:16 like the reference canvas, then the wider 3:4 and the narrower 3:7. The
    // dialog stays the same object, so it has to adapt to each change.
    for (const Vec2i& size : {Vec2i(540, 960), Vec2i(768, 1024), Vec2i(450, 1050)}) {
        Screen::SetSize(size);
        Step(2);
        for (const SeenText& text : Inspection::SpillingTexts()) ADD_FAILURE() << text.path;
        for (const SeenButton& button : Inspection::ButtonsOffScreen()) ADD_FAILURE() << button.path;
    }
}

TEST_F(KitTest, TheMaskLetsTapsThroughItsHoleOnly) {
    std::vector<Ref<Toggle>> toggles;
    Ref<Spotlight> spotlight;
    Column({Switch(nullptr).Bind(&toggles), Switch(nullptr).Bind(&toggles)}, 100).AddTo(*canvas);
    TutorialMask().Bind(&spotlight).AddTo(*canvas);
    // Bind adds to the vector in the order of building, so the hole lies over the second switch,
    // and the tap on the first has to be stopped by the mask.
    spotlight->Reveal(toggles[1]->Object());
    for (const auto& toggle : toggles) Tap(toggle);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_TRUE(toggles[1]->whenOn->IsActive() && !toggles[1]->whenOff->IsActive());
}

TEST_F(KitTest, AProgressBarStaysInItsTrackAndGlidesToItsGoal) {
    Ref<ProgressView> bar;
    ProgressBar().Width(400).Bind(&bar).AddTo(*canvas);
    // 12 of 10 is more than full, so the fill must stop at the track's end, 8 units inside the
    // bar's right edge.
    bar->SetCount(12, 10);
    EXPECT_EQ(RectOf(bar->fill).max.x, RectOf(bar).max.x - 8);
    // 0 of 0 has no ratio; it has to count as empty, which hides the fill.
    bar->SetCount(0, 0);
    EXPECT_FALSE(bar->fill->IsActive());
    bar->AnimateTo(0.5f, 1);
    RunFor(0.5);
    // Halfway through a one-second glide from 0 to 0.5. A frame moves it by about 0.008, so the
    // tolerance forgives some two frames.
    EXPECT_NEAR(bar->Value(), 0.25f, 0.02f);
    RunFor(1);
    EXPECT_EQ(bar->Value(), 0.5f);
}

TEST_F(KitTest, ReadFromTheRightABarFillsFromTheRightAndAnArrowTurnsRound) {
    Ref<ProgressView> english, arabic;
    Ref<Image> arrow;
    ProgressBar().Width(400).Dock(Anchor::TopLeft).Bind(&english).AddTo(*canvas);
    english->SetValue(0.5f);
    Localization::SetCurrentLanguage("Arabic");
    ProgressBar().Width(400).Dock(Anchor::TopRight).Bind(&arabic).AddTo(*canvas);
    Icon("icons/arrow", 80).Rotate(90).FollowsReading().Bind(&arrow).AddTo(*canvas);
    arabic->SetValue(0.5f);
    // Goes back before the step and the checks, so the Arabic bar and the arrow must keep the
    // direction they took on while that language was set.
    Localization::SetCurrentLanguage("English");
    Step();
    const Rect left = RectOf(english->fill), right = RectOf(arabic->fill);
    EXPECT_EQ(left.min.x, RectOf(english).min.x + 8);
    EXPECT_EQ(right.max.x, RectOf(arabic).max.x - 8) << "filled from its right end";
    EXPECT_EQ(right.Size(), left.Size()) << "as far";
    EXPECT_TRUE(arrow->flipX);
    // Mirroring left and right turns a rotation of 90 into -90, so the flip and the changed sign
    // belong together.
    EXPECT_EQ(arrow->Object().LocalRotation(), -90) << "it points the other way";
}

}  // namespace
}  // namespace glimmer
