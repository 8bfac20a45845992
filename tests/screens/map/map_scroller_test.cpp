/*
 * Exercises the scrolling world map: where it opens, how far it moves, what its buttons show, and
 * how it fares offline, without its content, in a right-to-left language and in windows of
 * different shapes. Most tests open the map at a level, move it by scripted input and read back
 * where a level's button stands as a share of the screen's height, which holds whichever recycled
 * cell carries it. Locale and window size are set in the options before the map opens. The tests
 * of the pattern parser and of the picture cycle need no map.
 */
#include "foundation/preferences/level_star_controller.h"
#include "gameplay/screen/level_backdrop.h"
#include "platform/graphics/screen.h"
#include "platform/widgets/image.h"
#include "screens/map/map_ui_static_objects.h"
#include "screens/map/scroller/map_sides.h"
#include "screens/map/unlock/level_unlock_cloud.h"
#include "tests/screens/map/map_test.h"
#include "ui/bars/bar_holders.h"
#include "ui/scenes/map_geometry.h"

namespace glimmer::ui {
namespace {

class MapAtLevel : public MapTest, public testing::WithParamInterface<int> {};

TEST_P(MapAtLevel, OpensOnThePlayerTakesInputAndStopsAtItsEnds) {
    const int level = GetParam();
    OpenMap(level);
    EXPECT_EQ(LevelOfIcon(), level);
    EXPECT_GT(HeightOf(level), 0.15f);
    EXPECT_LT(HeightOf(level), 0.6f);

    Do(fmt::format("tap Level{}; until ready", level));
    EXPECT_THAT(TopPopup(), testing::EndsWith("MenuPlay"));
    Do("key Escape; run 1");

    // Near the start the map is flung to its lower end, and from the last unlocked level on to its
    // upper one. A level in between has neither end close by and checks only the opening and the
    // tap.
    if (level < 10) {
        Fling(-1, 3);
        // Only MinPoolSize patterns exist at a time, so at the lower end the viewport's edge lies
        // that many pattern heights below zero.
        EXPECT_NEAR(Map().scrollView->Viewport().min.y, -RecyclingScrollView::MinPoolSize * Map().PatternHeight, 1);
        EXPECT_GT(HeightOf(1), 0);
    } else if (level >= Unlocked()) {
        Fling(1, 4);
        EXPECT_GT(HeightOf(Unlocked()), 0.1f);
        // The cloud must hang in the same pattern as the first locked button, so that the two move
        // together.
        EXPECT_TRUE(LevelUnlockCloud::Instance->rect->IsWithin(*ButtonOf(Unlocked() + 1).Object().Parent()));
    }
}
// 3 is the one value that takes the branch for the lower end. 775 is the last level of the 32nd
// pattern, so the map also opens at the edge between two patterns.
INSTANTIATE_TEST_SUITE_P(Completed, MapAtLevel, testing::Values(3, 775, 4635, 9999, 10000));

TEST_F(MapTest, AFlingOrTheWheelStopsAtTheLastUnlockedLevelAndTheWayBackStaysFree) {
    Do("service time hang");
    OpenMap(4560);
    // The levels written out below follow from this number: 4635 is the last open one, 4636 shows
    // its lock, and 4637 has no active button.
    ASSERT_EQ(Unlocked(), 4635);
    // Twice, since the limit must hold again after its pattern has been recycled. The wheel scrolls as a drag does.
    for (const bool byWheel : {false, false, true}) {
        byWheel ? Wheel(1, 40) : Fling(1, 9);
        EXPECT_NEAR(HeightOf(4635), 0.22f, 0.1f) << (byWheel ? "wheel" : "drag");
        EXPECT_TRUE(ButtonOf(4636).Lock->IsActive());
        EXPECT_FALSE(ButtonOf(4637).IsActive());
        byWheel ? Wheel(-1, 10) : Fling(-1, 4);
        EXPECT_FALSE(Map().IsLastAvailblePatternIsLoaded());
    }
}

TEST_F(MapTest, TheWheelScrollsAndTheHomeButtonLeadsBack) {
    OpenMap(300);
    // The tap has to fail while the player's own level is in sight; the same tap succeeds once the
    // map has been scrolled away.
    EXPECT_FALSE(Try("tap GoHome")["ok"].AsBool());
    // The wheel events below carry an amount but no place, so the pointer is put over the map
    // first.
    Do("move 270 480");
    for (int turn = 0; turn < 30; ++turn) {
        Input::Post(InputEvent::Wheel(3));
        Do("run 0.2");
    }
    // The cell that held level 300 now serves another pattern: no button bears that number, though
    // the count of cells has stayed the same.
    EXPECT_FALSE(Map().GetLevelButton(300).IsSuccessful());
    EXPECT_EQ(Map().scrollView->Cells().size(), RecyclingScrollView::MinPoolSize);
    EXPECT_GT(MapRecyclingManager::MaxReachedPatternIndex(), 20);

    Do("tap GoHome; run 4");
    EXPECT_NEAR(HeightOf(300), 0.3f, 0.09f);
    EXPECT_EQ(LevelOfIcon(), 300);
    EXPECT_TRUE(MainIconMove::Instance->OffsetObject->IsActive());
    EXPECT_FALSE(MainIconMove::Instance->gotoHomeButton->IsActive());
}

TEST_F(MapTest, AButtonShowsOnlyItsOwnLevel) {
    OpenMap(12);
    LevelStarController::SaveLevelStars({{11, 2}});
    MapLevel& button = ButtonOf(1);
    // One button is given four numbers in turn, as happens when its cell is recycled. The star
    // picture is named only while its renderer is enabled, so the two stars of level 11 would show
    // up in the text for 12 if they were left on.
    const auto looksOf = [&](int level) {
        button.SetLevelID(level);
        return button.buttonRenderer->Sprite().Name() +
               (button.starRenderer->IsEnabled() ? " " + button.starRenderer->Sprite().Name() : "");
    };
    EXPECT_EQ(looksOf(11), "map/level_open map/stars_2");
    EXPECT_EQ(looksOf(12), "map/level_open");
    EXPECT_EQ(looksOf(13), "map/level_next");
    EXPECT_EQ(looksOf(14), "map/level_locked");

    Do("tap Level15; run 1");
    EXPECT_EQ(TopPopup(), "");
}

TEST_F(MapTest, OfflineABackgroundOfTheDeviceStandsInWithItsOwnRoad) {
    OpenMap(3);
    Do("network off; run 10");
    StaticPlayerPref::SetLastOpenedLevel(960);
    StaticPlayerPref::SetOpenLevel(950);
    ComeBack();
    // The 39th pattern, with 32 on the device.
    EXPECT_EQ(Map().GetCellById(Map().GetCellId(950)).Data()->PatternBG->Sprite().Name(), "map/background_8");
    // Level 950 is the last of its pattern, so its button belongs on the last stop of the road
    // drawn for picture 8. On the road of the picture it stands in for, it would lie beside the
    // path.
    EXPECT_LT(glm::distance(ButtonOf(950).Object().LocalPosition(), Map().FindFirstPatternOfSprite(8).Positons.back()),
              1);
}

TEST_F(MapTest, ALevelBeyondTheLastPatternIsClamped) {
    OpenMap(20000);
    // Cells are counted from the top, so index 0 is the last pattern and the map rests at its
    // upper end.
    EXPECT_EQ(Map().scrollView->TopIndex(), 0);
    EXPECT_TRUE(Map().GetLevelButton(Map().MapData().PatternInfos.back().endIndex).IsSuccessful());
}

TEST_F(MapTest, AFrozenMapIsFreedByAnUpwardSwipe) {
    OpenMap(30);
    Map().ControllSliding(false);
    // The swipe must be longer than 100: from 600 to 500 is exactly that and leaves the map
    // frozen, while 600 to 499 frees it. An upward swipe has a falling y.
    Do("press 40 600; move 40 500; release");
    EXPECT_FALSE(Map().scrollView->IsEnabled());
    Do("press 40 600; move 40 499; release");
    EXPECT_TRUE(Map().scrollView->IsEnabled());
}

TEST_F(MapTest, TheServedMapIsWholeAndItsButtonsKeepApart) {
    OpenMap(3);
    const std::vector<PatternInfo>& patterns = Map().MapData().PatternInfos;
    ASSERT_EQ(patterns.size(), 13 * 32);
    EXPECT_EQ(patterns[31].endIndex, 775);
    EXPECT_GT(patterns.back().endIndex, 10000);
    // The stops of this pattern and the one below, in this one's frame.
    std::vector<Vec2> near;
    // Goes through the patterns in the order of their levels and requires that they join without a
    // gap: the first and the last level of each must lead back to its position in the list.
    for (int position = 0; const PatternInfo& pattern : patterns) {
        EXPECT_EQ(map_geometry::PatternOfLevel(pattern.startIndex), position);
        EXPECT_EQ(map_geometry::PatternOfLevel(pattern.endIndex), position);
        // The number of stops carried over from the pattern below. They stand at the front, so
        // after this pattern's own stops are added they can be erased by count.
        const std::size_t below = near.size();
        for (int level = pattern.startIndex; const Vec2& place : pattern.Positons) {
            if (!near.empty()) {
                // The last entry is the stop of the level before, even across a seam, where it
                // comes from the pattern below. So the distance along the road is checked between
                // patterns as well as within them.
                const float gap = glm::distance(near.back(), place);
                ASSERT_TRUE(gap > 150 && gap < 260) << "level " << level << " is " << gap << " from the last";
            }
            for (const Vec2& other : near) {
                ASSERT_GT(glm::distance(other, place), 150) << "level " << level << " crowds another";
            }
            near.push_back(place);
            ++level;
        }
        near.erase(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(below));
        // Moves the stops that remain down by one cell, into the frame of the next pattern, where
        // they are the ones below.
        for (Vec2& place : near) place.y -= map_geometry::CellHeight;
        ++position;
    }
}

// The name becomes the end of the test's name; cut and heal are script commands, run before the
// map opens and after the notice has been checked.
struct Cut {
    const char* name;
    const char* cut;
    const char* heal;
};
class MapWithoutItsStore : public MapTest, public testing::WithParamInterface<Cut> {};

TEST_P(MapWithoutItsStore, SaysItHasNothingAndFillsItselfWhenTheMapComes) {
    const auto saysSo = [this] {
        return Do("ui").ToString().find("The map could not be loaded yet") != std::string::npos;
    };
    Do(GetParam().cut);
    OpenMap(5);
    EXPECT_EQ(Map().GetItemCount(), 0);
    EXPECT_TRUE(saysSo());
    // A notice under its ribbon, over the backdrop of the player's landscape, which fills the screen.
    const Json ui = Do("ui");
    EXPECT_NE(ui.ToString().find("WORLD MAP"), std::string::npos);
    const Image* backdrop = nullptr;
    // Looks for the landscape of level 5 by its sprite's name. The pointer stays null if no image
    // has it, and the assertion then ends the test before it is used.
    for (const Image* image : Map().missingNotice->GetAllInChildren<Image>()) {
        if (image->Sprite().Name() == gameplay::LandscapeOfLevel(5).backdrop) backdrop = image;
    }
    ASSERT_TRUE(backdrop);
    const Rect screen{{0, 0}, Vec2(Screen::Width(), Screen::Height())};
    // Cutting the picture to the screen lets it be larger than the screen but not smaller.
    // Rounding forgives tiny float errors, while an uncovered strip of a pixel still fails.
    const Rect covered = RectTransform::Of(backdrop->Object()).ScreenRect().Intersection(screen);
    EXPECT_EQ(Rect(glm::round(covered.min), glm::round(covered.max)), screen);

    // Three retry periods leave room for a retry after the heal and for the map to arrive. Nothing
    // reopens the map, so it has to fill itself.
    Do(fmt::format("{}; run {}", GetParam().heal, 3 * MapRecyclingManager::MapRetrySeconds));
    EXPECT_FALSE(saysSo());
    ASSERT_TRUE(Map().GetLevelButton(6).IsSuccessful());
    EXPECT_EQ(LevelOfIcon(), 5);
    Do("tap Level6; until popup MenuPlay");
}
INSTANTIATE_TEST_SUITE_P(MapTest, MapWithoutItsStore,
                         testing::Values(Cut{"StoreFailing", "service content fail", "service content ok"},
                                         Cut{"NetworkOff", "network off", "network on"}),
                         [](const testing::TestParamInfo<Cut>& info) { return std::string(info.param.name); });

struct Reading {
    const char* name;
    const char* locale;
    bool fromTheRight;
};
class MapRead : public MapTest, public testing::WithParamInterface<Reading> {};

TEST_P(MapRead, TheSideButtonsAndALevelsTopBarStandOnTheSidesItReadsFrom) {
    options.locale = GetParam().locale;
    OpenMap(40);
    // Where its middle lies, from the side the reading starts at, in screens.
    const auto fromStart = [](SceneObject& object) {
        const float x = RectTransform::Of(object).ScreenRect().Center().x / static_cast<float>(Screen::Width());
        // Measured from the right for a right-to-left language, so that one set of bounds serves
        // both: a button at 0.9 of the width then counts as 0.1.
        return GetParam().fromTheRight ? 1 - x : x;
    };
    SceneObject& screen = *MapUIStaticObjects::Instance->Object().Find("Screen");
    EXPECT_LT(fromStart(*screen.Find("Features/Left")), 0.2f);
    EXPECT_GT(fromStart(*screen.Find("Features/Right")), 0.8f);
    EXPECT_GT(fromStart(*screen.Find("Settings")), 0.8f);
    EXPECT_GT(fromStart(*screen.Find("GoHome")), 0.8f);

    // The scene changes here, so the map's objects are not used again, and the bar is looked up
    // only when the game scene is ready.
    Do("tap Level41; until popup MenuPlay; until ready; tap Play; until scene game; until ready");
    TopBarReferenceHolder& bar = *TopBarReferenceHolder::Instance;
    EXPECT_LT(fromStart(*bar.missionTargetgroup), 0.3f) << "the goal comes first";
    EXPECT_LT(fromStart(bar.targetIcon->Object()), fromStart(bar.targetText->Object()));
    EXPECT_GT(fromStart(*bar.barMiddle->Find("Settings")), 0.8f) << "and the pause last";
}
INSTANTIATE_TEST_SUITE_P(MapTest, MapRead,
                         testing::Values(Reading{"FromTheLeft", "en_US", false},
                                         Reading{"FromTheRight", "ar_SA", true}),
                         [](const testing::TestParamInfo<Reading>& info) { return std::string(info.param.name); });

TEST(MapPatternAsset, RefusesWhatIsNoGaplessMap) {
    // The first line starts at level 1 and has two stops, 5 -5 and 6 -6, so it covers levels 1 and
    // 2 and the second line has to start at 3.
    EXPECT_EQ(MapPatternAsset::Parse("1 1 0 5 -5 6 -6\n2 3 0 7 -7\n").PatternInfos[0].ID, 1);
    // In turn: a map that starts at level 2, a second pattern that starts at 3 when the first ends
    // at 1, a pattern without stops, a stop with half its pair, and a text that holds no numbers.
    for (const char* text : {"1 2 0 5 -5", "1 1 0 5 -5\n2 3 0 7 -7", "1 1 0", "1 1 0 5", "<html>"}) {
        EXPECT_THROW(MapPatternAsset::Parse(text), std::invalid_argument) << text;
    }
}

TEST(MapSprites, StandInsCycleAboveTheBottomPicture) {
    // Each case is the limit, the picture wanted and the one shown. Up to the limit a picture
    // shows as itself; past 32 the count begins again at 2, so 33 gives 2 and 40 gives 9. With a
    // limit of 1 there is nothing above the bottom picture to cycle through, and 77 stays 77.
    const std::array<int, 3> cases[] = {{32, 32, 32}, {32, 33, 2}, {32, 40, 9}, {0, 77, 2}, {1, 77, 77}};
    for (const auto& [limit, wanted, shown] : cases) {
        MapSprites sprites;
        sprites.localSpriteLimit = limit;
        EXPECT_EQ(sprites.LoopedSprite(wanted), shown) << wanted << " of " << limit;
    }
}

class MapInWindow : public MapTest, public testing::WithParamInterface<Vec2i> {
protected:
    static const MapSides& Sides() { return Map().scrollView->Object().Parent()->Find("Sides")->Require<MapSides>(); }
    // Pictures on inactive objects are left out, so the size of the result tells whether a fade
    // between two landscapes is over.
    static std::vector<const Image*> SidesShown() {
        std::vector<const Image*> shown;
        for (const Image* image : Sides().Object().GetAllInChildren<Image>()) {
            if (image->Object().IsActive()) shown.push_back(image);
        }
        return shown;
    }
    /// The landscape of the level whose button lies nearest the middle of the screen.
    static std::string_view LandscapeInSight() {
        int nearest = 0;
        for (const Ref<MapCell>& cell : Map().scrollView->Cells()) {
            for (const Ref<MapLevel>& button : cell->LevelBtns) {
                // Numbers of 0 or less mark buttons without a level. Testing nearest against 0
                // first takes the first real button as it comes and keeps HeightOf from being
                // asked about level 0.
                if (button->Number > 0 &&
                    (nearest == 0 || std::abs(HeightOf(button->Number) - 0.5f) < std::abs(HeightOf(nearest) - 0.5f))) {
                    nearest = button->Number;
                }
            }
        }
        return gameplay::LandscapeOfLevel(nearest).backdrop;
    }
};

TEST_P(MapInWindow, AWindowWiderThanTheMapHasTheLandscapeInSightAtItsSides) {
    options.size = GetParam();
    OpenMap(50);
    Do("run 1");
    // Which sizes leave room at the sides is for MapSides to say. Without room no side picture may
    // be active, and the rest of the test does not apply.
    if (!MapSides::ShowsSides()) {
        EXPECT_THAT(SidesShown(), testing::IsEmpty()) << "the map's pictures fill the window";
        return;
    }
    ASSERT_EQ(SidesShown().size(), 1u);
    EXPECT_EQ(SidesShown().front()->Sprite().Name(), LandscapeInSight());
    EXPECT_EQ(Sides().Shown(), "backdrops/lake");

    // Up into the next landscapes, which take over from the one before as they come into sight.
    Wheel(-1, 6);
    Do("run 1");
    EXPECT_NE(Sides().Shown(), "backdrops/lake");
    ASSERT_EQ(SidesShown().size(), 1u) << "the one before has faded out";
    EXPECT_EQ(SidesShown().front()->Sprite().Name(), LandscapeInSight());
}
// One window far wider than the map, and an upright one of exactly 9 to 16.
INSTANTIATE_TEST_SUITE_P(Sizes, MapInWindow, testing::Values(Vec2i{1280, 720}, Vec2i{513, 912}));

using MapWidened = MapInWindow;

// A plain test on the parameterized fixture has no parameter to ask for, so the size is written
// out here.
TEST_F(MapWidened, FindsTheBackdropAtItsSidesReadyAtOnce) {
    options.size = {504, 896};
    OpenMap(50);
    Do("run 1");
    ASSERT_FALSE(MapSides::ShowsSides());
    EXPECT_THAT(SidesShown(), testing::IsEmpty());
    // The sides already name their landscape while none of their pictures is active.
    EXPECT_EQ(Sides().Shown(), LandscapeInSight()) << "ready before the window is widened";

    Screen::SetSize({900, 600});
    // Far too short for a fade to finish, so the picture has to be there at full opacity from the
    // start.
    Do("run 0.02");
    ASSERT_EQ(SidesShown().size(), 1u);
    EXPECT_EQ(SidesShown().front()->Sprite().Name(), LandscapeInSight());
    EXPECT_EQ(SidesShown().front()->color.a, 1.0f);
}

}  // namespace
}  // namespace glimmer::ui
