/*
 * Pulls, flings, wheels and taps a scroll view through simulated input and checks where its
 * content comes to rest. Twenty rows of 200 make 4000 of content in a view of 1000, so the
 * position runs from 0 at the top to 3000 at the end, while the normalized position runs from 1
 * down to 0. The expected numbers in the tests follow from these sizes. The fixture counts clicks
 * on the rows, so a test can tell a tap from a drag.
 */
#include "platform/widgets/scroll_view.h"

#include "tests/support/widget_test.h"

namespace glimmer {
namespace {

/// Twenty buttons, 200 high, behind a view of 1000 in the middle of the screen.
class ScrollViewTest : public WidgetTest {
protected:
    ScrollViewTest() {
        const Widget row = Box().FillWidth().Height(200).Add<Button>().Bind(&rows).OnClick(this, [this] { ++clicks; });
        Scroll(Column(Widgets(20, row), 0)).Height(1000).Bind(&view).AddTo(*canvas);
        Step();
    }

    Ref<ScrollView> view;
    std::vector<Ref<SceneObject>> rows;
    int clicks = 0;
};

TEST_F(ScrollViewTest, ADragMovesTheContentAndClicksNothingButAShakyTapClicks) {
    Pull({500, 700}, {500, 1100});
    // The finger rests before it lets go, so the content stays at the 400 it was pulled; the fling
    // test lets go at once and coasts on.
    Step(60);
    LetGo();
    Step(30);
    EXPECT_NEAR(view->ContentPosition(), 400, 1);
    EXPECT_EQ(clicks, 0);
    // Five across and eight up is still a tap, so the row under it is clicked.
    Pull({500, 700}, {505, 708});
    LetGo();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, AFlingCoastsUntilAPressStopsIt) {
    Pull({500, 700}, {500, 1100});
    LetGo();
    Step(10);
    const float coasted = view->ContentPosition();
    EXPECT_GT(coasted, 600);
    // The press lands on a row while the content moves, so it must stop the fling without counting
    // as a click.
    TapAt({500, 900});
    Step(10);
    EXPECT_EQ(view->ContentPosition(), coasted);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewTest, TheEndsGiveAndSpringBackOrHold) {
    // At the top the content gives less than the finger moves: a pull of 600 must shift it by
    // between 100 and 400.
    Pull({500, 1300}, {500, 700});
    EXPECT_LT(view->ContentPosition(), -100);
    EXPECT_GT(view->ContentPosition(), -400);
    LetGo();
    RunFor(1.5);
    EXPECT_EQ(view->ContentPosition(), 0);

    view->velocity = 30000;
    RunFor(2);
    EXPECT_NEAR(view->NormalizedPosition(), 0, 1e-4);

    view->movement = ScrollView::Movement::Clamped;
    Pull({500, 700}, {500, 1300});
    EXPECT_NEAR(view->ContentPosition(), 3000, 0.01);
}

TEST_F(ScrollViewTest, TheWheelScrollsByItsStepEvenWhileTheGameIsPaused) {
    Time::SetScale(0);
    Send(InputEvent::Move({500, 900}));
    Send(InputEvent::Wheel(-2));
    Step(90);
    EXPECT_NEAR(view->ContentPosition(), 2 * view->wheelStep, 1);
    Send(InputEvent::Wheel(10));
    Step(30);
    EXPECT_EQ(view->ContentPosition(), 0);
}

TEST_F(ScrollViewTest, ShiftingTheContentInMidDragIsNotScrolling) {
    float scrolled = 0;
    view->Scrolled.Subscribe(this, [&](float distance) { scrolled += distance; });
    Pull({500, 700}, {500, 1100});
    // The drag goes on from the shifted place: 400 - 200 + 50 = 250. Subscribers hear just the
    // finger's part, 400 + 50 = 450.
    view->ShiftContent(-200);
    Send(InputEvent::Move({500, 1150}));
    EXPECT_NEAR(view->ContentPosition(), 250, 0.1);
    EXPECT_NEAR(scrolled, 450, 0.1);
}

TEST_F(ScrollViewTest, ARowCanBeCentredWhileTheViewIsStillScaledAway) {
    view->Object().SetLocalScale(0);
    // Row 9 spans 1800 to 2000, so centring it takes position 1900 - 500 = 1400. Row 0 would need
    // -400, which is held to the top, hence 1.
    view->SetNormalizedPosition(view->NormalizedPositionOf(*rows[9]));
    view->Object().SetLocalScale(1);
    EXPECT_EQ(RectOf(rows[9]).Center().y, 960);
    EXPECT_EQ(view->NormalizedPositionOf(*rows[0]), 1);
}

TEST_F(WidgetTest, ShortContentRestsAtTheTopOrInTheMiddleFromTheFirstFrameAndSpringsBackThere) {
    Ref<ScrollView> top, middle;
    const auto list = [] { return Column(Widgets(3, Box().FillWidth().Height(200)), 0); };
    Scroll(list()).Height(1000).At(Anchor::Center, {-270, 0}).Width(500).Bind(&top).AddTo(*canvas);
    Scroll(list())
        .Set<ScrollView>([](ScrollView& view) { view.centresShortContent = true; })
        .Height(1000)
        .At(Anchor::Center, {270, 0})
        .Width(500)
        .Bind(&middle)
        .AddTo(*canvas);
    Step();
    EXPECT_EQ(top->ContentPosition(), 0);
    EXPECT_EQ(middle->ContentPosition(), -200) << "400 to spare above and below";

    // Three rows of 200 leave 400 of the view free, so centred content rests at -200. This pull is
    // over the right-hand view.
    Pull({810, 900}, {810, 1200});
    LetGo();
    Step();
    EXPECT_GT(middle->ContentPosition(), -150) << "a pull moves it, and it eases back";
    RunFor(1.5);
    EXPECT_EQ(middle->ContentPosition(), -200);
}

}  // namespace
}  // namespace glimmer
