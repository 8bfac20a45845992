/*
 * Builds small widget trees and compares where they land with positions worked out by hand, in
 * screen units with y pointing up. Bind collects the created objects in the order they are
 * described, and the tests use those indices. Sizes, hidden children, fonts, language and reading
 * direction are changed after or around the building, to show that the layout follows. The final
 * test counts measurements to show that it does no needless work.
 */
#include "platform/graphics/camera.h"
#include "platform/graphics/typesetting/text_layout.h"
#include "tests/support/widget_test.h"

namespace glimmer {
namespace {

using LayoutTest = WidgetTest;

// Content of a fixed size that counts how often the layout asks for it.
struct CountingContent : Component, Measurable {
    Vec2 Measure(Vec2) override {
        ++measured;
        return {50, 50};
    }
    int measured = 0;
};

TEST_F(LayoutTest, AnchorsFollowTheScreenAndTheCamera) {
    std::vector<Ref<SceneObject>> boxes;
    Box({
            Box().Size(100, 50).At(Anchor::TopRight, {-60, -30}).Bind(&boxes),
            Box().Size(100, 50).Dock(Anchor::BottomLeft, {5, 5}).Bind(&boxes),
            Box().Height(80).Span(Anchor::Top).Bind(&boxes),
            Box().Stretch({1, 2, 3, 4}).Bind(&boxes),
        })
        .Stretch()
        .AddTo(*canvas);
    auto& camera = SceneObject::Create("Camera").Add<Camera>();

    // The same expectations hold for a base, a wider and a taller screen. The camera's zoom and
    // position change each time too, and the canvas must go on filling the screen regardless.
    for (const Vec2& size : {Vec2(1080, 1920), Vec2(1440, 1920), Vec2(1080, 2520)}) {
        Screen::SetSize(Vec2i(size));
        camera.viewScale *= 1.2f;
        camera.Object().SetPosition(size / 100.0f);
        Step();
        EXPECT_EQ(RectOf(boxes[0]), Rect::Around(size - Vec2(60, 30), {100, 50}));
        EXPECT_EQ(RectOf(boxes[1]), (Rect{{5, 5}, {105, 55}}));
        EXPECT_EQ(RectOf(boxes[2]), (Rect{{0, size.y - 80}, size}));
        // The margins run left, top, right, bottom: 1 and 4 set the lower left corner, 3 and 2 the
        // upper right.
        EXPECT_EQ(RectOf(boxes[3]), (Rect{{1, 4}, size - Vec2(3, 2)}));
    }
}

TEST_F(LayoutTest, AColumnClosesUpWhenChildrenAreHiddenReorderedMovedOrDestroyed) {
    std::vector<Ref<SceneObject>> rows;
    const Widget row = Box().Size(100, 100).Bind(&rows);
    SceneObject& column = Column({row, row, row}, 10).Padding(5).Dock(Anchor::TopLeft).AddTo(*canvas);
    // Gives a row's place from the top, starting at 0. The first row's top is at 1920 less 5 of
    // padding, and each place below is 110 further down: 100 of row and 10 of gap.
    const auto placeOf = [&](int i) { return (1915 - RectOf(rows[i]).max.y) / 110; };
    // Three rows and two gaps make 320, and the padding adds 10.
    EXPECT_EQ(RectOf(column).Size(), Vec2(110, 330));

    rows[0]->SetActive(false);
    // Read without a step since the change, so asking for a rectangle has to bring the layout up
    // to date.
    EXPECT_EQ(placeOf(2), 1);
    rows[2]->SetSiblingIndex(0);
    EXPECT_EQ(placeOf(2), 0);

    const Rect before = RectOf(rows[2]);
    rows[2]->SetParent(canvas.Get());
    // A row that changes its parent stays where it was on the screen.
    EXPECT_EQ(RectOf(rows[2]), before);
    EXPECT_EQ(placeOf(1), 0);
    rows[2]->SetParent(&column);
    // It comes back as the last child, behind the one row still shown.
    EXPECT_EQ(placeOf(2), 1);

    rows[1]->Destroy();
    Step(2);
    EXPECT_EQ(placeOf(2), 0);
    EXPECT_EQ(RectOf(column).Size(), Vec2(110, 110));
}

TEST_F(LayoutTest, ANewLayoutKeepsWhatATweenHasAdded) {
    Ref<SceneObject> first, second;
    Row({Box().Size(100, 100).Bind(&first), Box().Size(100, 100).Bind(&second)}, 0)
        .Dock(Anchor::BottomLeft)
        .AddTo(*canvas);
    // Stands in for a tween that has lifted the box by 30. When the first box grows, the layout
    // must move this one by the difference; setting its place afresh would lose the 30.
    second->SetLocalPosition(second->LocalPosition() + Vec2(0, 30));
    RectTransform::Of(*first).SetLength(Horizontal, 200);
    EXPECT_EQ(RectOf(second).min, Vec2(200, 30));
}

TEST_F(LayoutTest, SpareRoomIsSharedAndAShortGridRowIsCentred) {
    std::vector<Ref<SceneObject>> boxes;
    const Widget fixed = Box().Size(100, 100).Bind(&boxes);
    Column({Row({fixed, Row({Spacer(), fixed}, 0), Box().FillWidth()}, 0), Grid(2, {fixed, fixed, fixed}, 20)}, 0)
        .Width(700)
        .Dock(Anchor::BottomLeft)
        .AddTo(*canvas);
    // The first row has 600 to spare after its fixed box, 300 for each of the two that grow. The
    // inner row covers 100 to 400 and its spacer pushes the box to 300. The grid is 220 wide, so
    // it starts at (700 - 220) / 2 = 240, and its single last box is centred at 300.
    const std::vector<Vec2> corners{{0, 220}, {300, 220}, {240, 120}, {360, 120}, {300, 0}};
    for (std::size_t i = 0; i < corners.size(); ++i) EXPECT_EQ(RectOf(boxes[i]).min, corners[i]) << i;
}

TEST_F(LayoutTest, TextWrapsIntoWhatItsNeighboursLeaveAndOnlyAHopelessBoxSpills) {
    Ref<Label> brief, wordy;
    const std::string sentence = "The quick brown fox jumps over the lazy dog and runs away";
    SceneObject& row =
        Row({Box().Size(100, 20), Text({&wordy, sentence}, {}), Text({&brief, "x3"}, {})}).Width(600).AddTo(*canvas);
    // The long text has to wrap so that the short one after it isn't pushed out of the row.
    EXPECT_LE(RectOf(brief).max.x, RectOf(row).max.x);
    EXPECT_GT(wordy->Fitted().LineCount(), 1);
    EXPECT_EQ(wordy->Fitted().FittedFontSize(), brief->Fitted().FittedFontSize());

    // Less height first makes the long text smaller, while the short one keeps its size. At a
    // height of 5, further down, shrinking no longer helps and both are reported.
    RectTransform::Of(row).SetLength(Vertical, 70);
    EXPECT_LT(wordy->Fitted().FittedFontSize(), brief->Fitted().FittedFontSize());
    EXPECT_TRUE(Inspection::SpillingTexts().empty());

    RectTransform::Of(row).SetLength(Vertical, 5);
    EXPECT_EQ(Inspection::SpillingTexts().size(), 2u);
}

TEST_F(LayoutTest, LabelsFollowTheLanguageUntilGivenPlainText) {
    std::vector<Ref<Label>> labels;
    for (int i = 0; i < 3; ++i) Text({}, {}).Bind(&labels).Hidden(i == 1).AddTo(*canvas);
    // A source is asked again when the language changes; SetText on the third label replaces its
    // source for good.
    for (const auto& label : labels) label->SetSource([] { return std::string(Localization::CurrentLanguage()); });
    labels[2]->SetText("Plain");

    Localization::SetCurrentLanguage("German");
    Step();
    // This label was hidden when the language changed and must catch up on being shown, with no
    // step in between.
    labels[1]->Object().SetActive(true);
    std::string shown;
    for (const SeenText& text : Inspection::VisibleTexts()) shown += text.text;
    EXPECT_EQ(shown, "GermanGermanPlain");
}

/// Reads from the right for as long as it lives.
struct ReadFromTheRight {
    // Tied to a scope, so English is set again even when a test leaves early.
    ReadFromTheRight() { Localization::SetCurrentLanguage("Arabic"); }
    ~ReadFromTheRight() { Localization::SetCurrentLanguage("English"); }
};

TEST_F(LayoutTest, ReadFromTheRightRowsRunFromTheRightAndWhatGathersLeftGathersRight) {
    // Needs a name: a temporary would set English again before anything is built.
    const ReadFromTheRight arabic;
    std::vector<Ref<SceneObject>> cells, lines;
    Ref<Label> label;
    Column(
        {
            Row({Box().Size(100, 50).Bind(&cells), Box().Size(200, 50).Bind(&cells), Box().Size(100, 50).Bind(&cells)},
                10),
            Column({Box().Size(100, 50).Bind(&lines), Box().Size(300, 50).Bind(&lines)}).Align(Anchor::Left),
            Text("ab", {.align = TextAlign::Left}).Width(600).Bind(&label),
        })
        .Dock(Anchor::TopLeft)
        .AddTo(*canvas);
    Step();
    EXPECT_EQ(RectOf(cells[0]).min.x, RectOf(cells[1]).max.x + 10) << "the first is the rightmost";
    EXPECT_EQ(RectOf(cells[1]).min.x, RectOf(cells[2]).max.x + 10);
    EXPECT_EQ(RectOf(lines[0]).max.x, RectOf(lines[1]).max.x) << "set to the left, they line up on the right";
    EXPECT_EQ(label->Style().align, TextAlign::Left) << "as it was set";
    // The stored style keeps what was asked for; the mirroring shows only in the fitted copy used
    // for drawing.
    EXPECT_EQ(AlignmentOf(label->Fitted().Style()).x, 1) << "and drawn at the right of its box";
}

TEST_F(LayoutTest, ReadFromTheRightWhatIsSetAgainstASideStandsAgainstTheOther) {
    std::vector<Ref<SceneObject>> english, arabic;
    const auto build = [this](std::vector<Ref<SceneObject>>* boxes) {
        Box({
                Box().Size(100, 50).Dock(Anchor::TopLeft, {30, -10}).Bind(boxes),
                Box().Size(100, 50).Pivot(Anchor::Right).At(Anchor::Left, {260, 0}).Bind(boxes),
                Box().Height(80).Span(Anchor::Left, {20, 0}).Width(90).Bind(boxes),
                Box().Stretch({40, 15, 12, 15}).Bind(boxes),
                Box().Size(100, 50).At(Anchor::Center, {44, -44}).Bind(boxes),
            })
            .Size(400, 300)
            .Dock(Anchor::TopLeft)
            .AddTo(*canvas);
    };
    build(&english);
    {
        // The block ends, and English returns, before the step below. The direction must therefore
        // be settled while the boxes are built.
        const ReadFromTheRight reading;
        build(&arabic);
    }
    Step();
    // In its own box, which stands at the other side too.
    const auto inBox = [](const Ref<SceneObject>& object) {
        const Rect box = RectOf(object->Parent()), rect = RectOf(object);
        return Rect{rect.min - box.min, rect.max - box.min};
    };
    EXPECT_EQ(RectOf(english[0]).min.x, 30);
    EXPECT_EQ(RectOf(arabic[0]->Parent()).max.x, 1080) << "the box itself stands at the right";
    // Stops before the last box, which is placed from the centre and is compared unmirrored below.
    for (std::size_t i = 0; i + 1 < english.size(); ++i) {
        const Rect left = inBox(english[i]), right = inBox(arabic[i]);
        // Mirrored within a width of 400: the first box, at 30 to 130, must stand at 270 to 370.
        EXPECT_EQ(right, (Rect{{400 - left.max.x, left.min.y}, {400 - left.min.x, left.max.y}})) << "box " << i;
    }
    EXPECT_EQ(inBox(arabic.back()), inBox(english.back())) << "a place about the middle is a picture's own";
}

TEST_F(LayoutTest, OnlyWhatChangedIsMeasuredAgain) {
    Ref<CountingContent> content;
    Ref<RectTransform> other;
    Column({Box().Add<CountingContent>().Bind(&content), Box().Size(9, 9).Bind(&other)}).Size(500, 500).AddTo(*canvas);
    Step();
    // Taken after the first step, because how many measurements building needs doesn't matter
    // here. Neither idle steps nor a neighbour's new size may add to it.
    const int settled = content->measured;
    Step(10);
    other->SetSize({20, 20});
    Step();
    EXPECT_EQ(content->measured, settled);
}

}  // namespace
}  // namespace glimmer
