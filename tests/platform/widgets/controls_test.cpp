/*
 * Drives buttons, sliders, text fields and dropdowns with pointer and key events, as a user would.
 * Listeners add to one shared string, so a single comparison shows what was raised, how often and
 * in which order. Several tests also hold the inspection functions to what a real tap does.
 */
#include "platform/widgets/dropdown.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text_input.h"
#include "tests/support/widget_test.h"

namespace glimmer {
namespace {

// The centre of a screen of 1080 by 1920, where a widget lands when it is given no place.
constexpr Vec2 Middle{540, 960};

class ControlsTest : public WidgetTest {
protected:
    // Describes a button that adds its name to `heard` when clicked. The name is captured by value
    // because the listener outlives this call.
    Widget Noting(std::string name) {
        return Box().Named(name).Size(200, 200).Add<Button>().OnClick(this, [this, name] { heard += name; });
    }

    std::string heard;
};

TEST_F(ControlsTest, BoundListenersRunFirstAndSurviveClearingTheOthers) {
    auto& button = Noting("bound ").AddTo(*canvas).Require<Button>();
    button.Clicked.Subscribe(this, [this] { heard += "added "; });
    Tap(button);
    // Takes away the subscribed listener but not the one bound by OnClick, so the second tap adds
    // "bound " alone.
    button.Clicked.Clear();
    Tap(button);
    EXPECT_EQ(heard, "bound added bound ");
}

TEST_F(ControlsTest, AClickNeedsPressAndReleaseOnTheSameReachableButton) {
    SceneObject& button = Noting("A").AddTo(*canvas);
    // Four broken clicks follow: released elsewhere, pressed elsewhere, covered before the
    // release, and destroyed before the release. In the last one the release must cope with a
    // pressed button that is gone.
    Pull(Middle, {10, 10});
    LetGo();
    Pull({10, 10}, Middle);
    LetGo();
    Send(InputEvent::Press(Middle));
    SceneObject& cover = Box().Stretch().BlocksPointer().AddTo(*canvas);
    LetGo();
    cover.Destroy();
    Step();
    Send(InputEvent::Press(Middle));
    button.Destroy();
    Step();
    LetGo();
    EXPECT_EQ(heard, "");
}

TEST_F(ControlsTest, InspectionAgreesWithWhatATapDoes) {
    struct Case {
        const char* name;
        Reach reach;
        std::function<Widget(Widget)> surround;
    };
    // With blocksPointer off, the pointer passes through the group's button, which then counts as
    // covered, not disabled.
    const auto group = [](Widget button, bool interactable, bool blocks) {
        return Box({button}).Opacity(1).Set<WidgetGroup>([=](WidgetGroup& made) {
            made.interactable = interactable;
            made.blocksPointer = blocks;
        });
    };
    // Smaller than the button but right over Middle, the point that is tested.
    const Widget cover = Box().Size(50, 50).BlocksPointer();
    // Each case wraps the same button in other surroundings. In the clipped one the window reaches
    // from 50 to 70 right of Middle and the button from -40 to 160, so the button lies under the
    // point but isn't seen there.
    const std::vector<Case> cases{
        {"under a picture", Reach::Reached, [](Widget b) { return Box({b, Solid({}).Size(300, 300)}); }},
        {"under its own child", Reach::Reached, [&](Widget b) { return b.With({cover}); }},
        {"sorted above a cover", Reach::Reached, [&](Widget b) { return Box({b.SortAt(SortingLayer::Popup), cover}); }},
        {"under a cover", Reach::Covered, [&](Widget b) { return Box({b, cover}); }},
        {"in a see-through group", Reach::Covered, [&](Widget b) { return group(b, true, false); }},
        {"in a disabled group", Reach::Disabled, [&](Widget b) { return group(b, false, true); }},
        {"hidden", Reach::Hidden, [](Widget b) { return b.Hidden(); }},
        {"scaled to nothing", Reach::Hidden, [](Widget b) { return b.Scale(0); }},
        {"clipped", Reach::Hidden, [](Widget b) { return Box({b}).Size(20, 20).Offset({60, 0}).Clipped(); }},
    };
    for (const Case& test : cases) {
        Ref<SceneObject> button;
        heard.clear();
        SceneObject& root = test.surround(Noting("A").Bind(&button)).AddTo(*canvas);
        EXPECT_EQ(Inspection::ReachOf(*button, Middle), test.reach) << test.name;
        // The one-walk answer for the whole screen must agree with asking each button at the centre of what is seen.
        const bool anyReached = std::ranges::any_of(Inspection::VisibleButtons(), [](const SeenButton& seen) {
            return seen.enabled && Inspection::ReachOf(*seen.object, seen.rect.Center()) == Reach::Reached;
        });
        EXPECT_EQ(Inspection::CanTapAnyButton(), anyReached) << test.name;
        TapAt(Middle);
        // The tap is the real test of the inspection: it must be heard exactly when the answer was
        // Reached.
        EXPECT_EQ(heard == "A", test.reach == Reach::Reached) << test.name;
        // The next case needs an empty canvas, or this button could take its tap.
        root.Destroy();
        Step();
    }
}

TEST_F(ControlsTest, ButtonsOverTheEdgeAreReportedUnlessTheyScroll) {
    // "Astride" has its centre on the left edge, so half of its 200 units are off the screen.
    // "Below" starts 3000 down, beyond the screen's height, but scrolling can bring it into view
    // and it isn't reported.
    Noting("Inside").Dock(Anchor::TopRight).AddTo(*canvas);
    Noting("Astride").At(Anchor::Left).AddTo(*canvas);
    Scroll(Column({Gap(3000), Noting("Below")})).Stretch().AddTo(*canvas);
    const auto found = Inspection::ButtonsOffScreen();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, "Canvas/Astride");
}

TEST_F(ControlsTest, TheReleaseThatHidesAButtonIsStillOverUiButATappableSpriteNeverIs) {
    SceneObject& sprite = SceneObject::Create("Sprite");
    sprite.Add<HitArea>(Rect::Around({}, {1, 1}));
    sprite.Add<Button>().Clicked.Subscribe(this, [this] { heard += "sprite"; });
    SceneObject& button = Noting("ui ").AddTo(*canvas);
    // Hides the button during its own click. The pointer must still count as over the UI after
    // that release, although nothing is left under it. The second tap, at the same point, then
    // reaches the sprite.
    button.Require<Button>().Clicked.Subscribe(this, [&] { button.SetActive(false); });

    TapAt(Middle);
    EXPECT_TRUE(Pointer::IsOverUi());
    TapAt(Middle);
    EXPECT_FALSE(Pointer::IsOverUi());
    EXPECT_EQ(heard, "ui sprite");
}

TEST_F(ControlsTest, ASliderFollowsTheFingerWithinItsRange) {
    auto& slider = Box().Size(400, 100).Add<Slider>().AddTo(*canvas).Require<Slider>();
    slider.wholeNumbers = true;
    slider.SetRange(0, 8);
    slider.Changed.Subscribe(this, [this](float value) { heard += std::to_string(RoundToInt(value)); });
    // The slider spans x from 340 to 740. The finger goes from 430 to 1070 in steps of 160: 430
    // gives 1.8, rounded to 2; 590 gives 5; 750 is past the end and gives 8. Further moves change
    // nothing and raise no event, and leaving the slider's height doesn't end the drag.
    Pull(Middle + Vec2(-110, 0), Middle + Vec2(530, 400), 4);
    EXPECT_EQ(heard, "258");
}

TEST_F(ControlsTest, AFieldTakesWholeCharactersInOrderOnlyWhileFocused) {
    auto& field = Box().Size(400, 100).Add<TextInput>().AddTo(*canvas).Require<TextInput>();
    field.characterLimit = 4;
    field.EditEnded.Subscribe(this, [this](const std::string& text) { heard += text + ";"; });
    Send(InputEvent::Typed("ignored"));
    Tap(field);
    // Posted together, with no step between, so their order is put to the test. The limit counts
    // characters, not bytes: four of the five are kept, Backspace removes one, and "!" takes its
    // place.
    for (const auto& event : {InputEvent::Typed("añ日本語"), InputEvent::KeyDown("Backspace"), InputEvent::Typed("!"),
                              InputEvent::KeyDown("Return")})
        Input::Post(event);
    Step(3);

    field.SetText("");
    field.content = TextInput::Content::Integer;
    Tap(field);
    // A whole number takes digits and a leading minus, so the letter, the dot and the second minus
    // are dropped, leaving -12. The tap outside then ends the edit.
    Send(InputEvent::Typed("-1a.-2"));
    TapAt({10, 10});
    EXPECT_EQ(heard, "añ日!;-12;");
}

TEST_F(ControlsTest, ADropdownsListChoosesAndGoesWithItsOwner) {
    auto& dropdown = Box().Size(400, 100).Add<Dropdown>().AddTo(*canvas).Require<Dropdown>();
    dropdown.SetOptions({"one", "two", "three"});
    dropdown.Changed.Subscribe(this, [&](int) { heard += dropdown.ChosenText(); });
    Tap(dropdown);
    // The last visible button is the last option, "three".
    TapAt(Inspection::VisibleButtons().back().rect.Center());
    EXPECT_EQ(heard, "three");

    Tap(dropdown);
    // The list is open at this point and has to go with the dropdown.
    dropdown.Object().Destroy();
    Step(2);
    EXPECT_TRUE(Inspection::VisibleButtons().empty());
}

}  // namespace
}  // namespace glimmer
