/*
 * Plays levels with their tutorials switched on and checks what each lesson shows, which input it
 * lets through and what it leaves behind. The level number picks the lesson, so the fixture sets
 * it before it loads a field, then runs the game until the level waits for the player. The tests
 * go on with taps, shots or autoplay and read the status, the popup in front, the stored
 * preferences and the booster stock. Video offers come by chance, so their tests reload the level
 * until the wanted one appears.
 */
#include <set>

#include "ads/ads_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/missions/mission_target_flights.h"
#include "platform/animation/figure.h"
#include "platform/graphics/sprite_renderer.h"
#include "platform/runtime/scenes.h"
#include "platform/storage/preferences.h"
#include "popups/tutorials/game_tutorial.h"
#include "popups/tutorials/interactive_tutorials.h"
#include "popups/tutorials/legacy/game_tutorial_popup.h"
#include "popups/tutorials/pre_level/pre_tutorial.h"
#include "popups/tutorials/tutorial_pages.h"
#include "shooting/boosters/booster_manager.h"
#include "tests/gameplay/level_test.h"

namespace glimmer::popups {
namespace {

using namespace gameplay;
using economy::BoostType;
using shooting::BoosterManager;

const TestLevel Field{.rows = {"b b g g r r v v y y b", "g g r r v v y y b b", "r r v v y y b b g g r"}};
const TestLevel OneShot{.rows = {". . . . b b b"}};

class TutorialsTest : public LevelTest {
protected:
    // Set in the constructor, so it holds before a test body starts the game.
    TutorialsTest() { options.skipTutorials = false; }

    /// Up to where the level first waits for the player.
    void Enter(int level, const TestLevel& field = Field) {
        // The number has to be in place before the load, as it decides which tutorial the level
        // gets. Waiting for the status first keeps the wait for `ready` from ending before the
        // level's opening has begun.
        levelNumber = level;
        Load(field.Text());
        Do("until status PreTutorial; until ready");
    }
    std::string TopPopup() {
        // The last entry of the list is the popup in front. With none open the answer is an empty
        // string, since `back` needs at least one entry.
        const Json popups = State()["popups"];
        return popups.Size() == 0 ? "" : popups.Items().back().AsString();
    }
    static HardTutorialContainer& Screen() {
        return *GameTutorial::Instance->Object().GetInChildren<HardTutorialContainer>();
    }
    // False means that the shot was held back, so the tests use this to see whether the level
    // accepts input.
    bool Shoots(int degrees = 0) { return Do(fmt::format("shoot {}", degrees))["thrown"].AsBool(); }

    /// Starts the level again until chance brings up that offer.
    void EnterOffer(const std::string& offer) {
        Do("start; until button Play");
        // Each load draws again, so 30 attempts make it very likely that the wanted offer turns
        // up. `FAIL` returns without a value, which is why this helper has to be void.
        for (int attempt = 0; attempt < 30; ++attempt) {
            Load(Field.Text());
            Do("until status PreTutorial");
            if (TopPopup() == offer) return void(Do("until button WatchAd; run 0.5"));
        }
        FAIL() << offer << " never came";
    }
    // Counts the balls whose colour number is above 5. `Field` brings none of its own, as the 0
    // after a skipped video shows, so a count above zero comes from the offer.
    static int Bombs() {
        return static_cast<int>(std::ranges::count_if(
            Grid().GetGameBalls().Balls(), [](const BallBase* ball) { return static_cast<int>(ball->Color) > 5; }));
    }
};

TEST_F(TutorialsTest, TheFirstLevelTeachesAimingAndHandsOverAtTheFirstTouch) {
    Enter(1);
    // Escape on the first page must not end the lesson: the second text still has to follow it.
    Do(R"(until text "Hold down to aim"; key Escape; tap Continue; until text "save the chicks"; until ready)");
    EXPECT_EQ(Status(), GameStatus::GameTutorial);
    Do("tap Continue; until status Playing; run 2");
    EXPECT_TRUE(GameTutorial::Instance->aimTutorialActive);
    // The lesson's touches cost no move, so the count is still the field's full number before the
    // first shot.
    EXPECT_EQ(State()["moves"].AsInt(), Field.moves);

    EXPECT_TRUE(Shoots());
    Do("run 1; until ready");
    EXPECT_FALSE(GameTutorial::Instance->aimTutorialActive);
    EXPECT_EQ(GameTutorial::step, 1);
    EXPECT_EQ(Preferences::GetInt("AimTutorialActive"), 1);
    EXPECT_EQ(Logged("GameTutorial OnEventFinished"), 1);
}

// The shipped first level, as a new player meets it: the lesson's words and the goal tell the same story.
TEST_F(TutorialsTest, TheFirstLevelSavesTheChicksThatItsLessonSpeaksOf) {
    Do(R"(start; until button Play; tap Play; until text "Save the chicks!" 60; until text "Hold down to aim")");
    Do(R"(until ready; tap Continue; until text "save the chicks"; until ready)");
    EXPECT_EQ(State()["level"].AsInt(), 1);
    Do("tap Continue; until status Playing; run 2");

    // Each saved chick hatches from its shell before it flies to the goal; nothing else flies there.
    int hatching = 0;
    std::set<std::string> others;
    // Stops at the first saved chick, or after 25 shots if none is saved. The scene is searched
    // 0.3 seconds after each shot because the flying objects are there for a short while.
    // `hatching` counts sightings, so one chick may add more than 1; the check asks for more than
    // zero.
    for (int shot = 0; shot < 25 && Goal() == "0/6"; ++shot) {
        Do("autoplay 1; run 0.3");
        for (const FlyToMissionTargetEggChick* chick : Scenes::FindAll<FlyToMissionTargetEggChick>()) {
            if (chick->Object().Child(0).Require<Figure>().CurrentClip() == "out of egg") ++hatching;
        }
        for (const SpriteRenderer* sprite : Scenes::FindAll<SpriteRenderer>()) {
            if (sprite->sprite.Name().starts_with("balls/freed_")) others.insert(sprite->sprite.Name());
        }
    }
    EXPECT_NE(Goal(), "0/6");
    EXPECT_GT(hatching, 0);
    // The message is built when the check fails, and then the set has an entry, so `begin` is not
    // dereferenced on an empty set.
    EXPECT_TRUE(others.empty()) << *others.begin();
}

TEST_F(TutorialsTest, TheLauncherArrowOutlastsASwapAndGoesWithTheWin) {
    Enter(3, OneShot);
    // The press and release at 270 782 hit the launcher and swap its balls without a shot, which
    // must leave the arrow in place.
    Do("tap Continue; until ready; press 270 782; release; until ready");
    EXPECT_TRUE(Screen().ArrowHolderBall->IsActive());
    Do("autoplay; until status Win; run 0.1");
    EXPECT_FALSE(Screen().ArrowHolderBall->IsActive());
}

TEST_F(TutorialsTest, TheWallArrowsStayUntilAShotBounces) {
    Enter(5);
    // A shot at 0 degrees goes straight up and touches no wall, so the arrows stay. The one at 50
    // degrees bounces, and after it both arrows have to be gone.
    Do("tap Continue; until ready; shoot 0; until ready");
    EXPECT_TRUE(Screen().ArrowHolderWall->IsActive());
    Do("shoot 50; until ready; shoot 0; until ready");
    EXPECT_FALSE(Screen().ArrowHolderWall->IsActive());
    EXPECT_FALSE(Screen().ArrowHolderWallLeft->IsActive());
}

TEST(TutorialPages, EachSaysWhatItTeachesInWordsOfItsOwn) {
    // A booster's throw is taught in the words of its unlock.
    const std::set<std::pair<ui::PopupRole, ui::PopupRole>> alike{
        {ui::PopupRole::Tuto_ColorBallUnlock, ui::PopupRole::Tuto_ColorballThrow},
        {ui::PopupRole::Tuto_FireballGift, ui::PopupRole::Tuto_FireballThrow}};
    const std::vector<TutorialPage>& pages = TutorialPage::All();
    for (const TutorialPage& page : pages) {
        for (const TutorialPage& other : pages) {
            // The loops meet each pair of pages in both orders while `alike` lists it in one, so
            // both orders are looked up. Comparing addresses skips a page's comparison with
            // itself.
            if (&page == &other || alike.contains({page.role, other.role}) || alike.contains({other.role, page.role})) {
                continue;
            }
            EXPECT_NE(page.text.key, other.text.key) << EnumName(page.role) << " and " << EnumName(other.role);
        }
    }
    EXPECT_NE(TutorialPage::Of(ui::PopupRole::Tuto_MoveAmount).text.key.find("move"), std::string::npos);
}

TEST_F(TutorialsTest, EachElementsPopupHoldsItsLevelUntilItsButtonIsTapped) {
    for (const auto& [level, popup] : GameTutorial::SoftTutorialData.Entries()) {
        // Entries without a popup have nothing to hold the level with and are passed over.
        if (!popup) continue;
        SCOPED_TRACE(level);
        levelNumber = level;
        Load(Field.Text());
        Do("until status PreTutorial");
        PreTutorial::Instance->ClosePopup();
        // Escape comes before the check, so a popup that it could close would no longer be in
        // front 0.4 seconds later.
        Do("until ready; key Escape; run 0.4");
        EXPECT_EQ(TopPopup(), EnumName(*popup));
        Do("tap Play; until status Playing 2");
    }
}

TEST_F(TutorialsTest, TheDriverShootsThroughEveryKindOfTutorial) {
    for (const int level : {1, 2, 3, 5, 12}) {
        SCOPED_TRACE(level);
        levelNumber = level;
        Load(Field.Text());
        // No lesson is tapped away here: autoplay has to get through it unaided and still report
        // exactly the one shot asked for.
        EXPECT_EQ(Do("autoplay 1")["shots"].AsInt(), 1);
    }
}

TEST_F(TutorialsTest, AListedLevelShowsNoPopupAndAnUnknownIdHoldsNothingUp) {
    // Served before the start, this data names level 7 with an id that matches no tutorial and
    // level 8 with the id `Popup`, which is registered further down. Level 7 must therefore go
    // straight to play.
    options.game.standIns.remoteConfig = Json::Object({{"HardTutorialData", R"({"version": 2, "data":
        {"gameTutorialsPerLevel": [{"_gameTutorialID": "Nothing", "_gameTutorialLevel": 7},
                                   {"_gameTutorialID": "Popup", "_gameTutorialLevel": 8}]}})"}});
    Do("start; until button Play");
    Enter(7);
    EXPECT_EQ(Status(), GameStatus::Playing);

    levelNumber = 8;
    Load(Field.Text());
    const ui::Popup* popup = ui::FindPopup(ui::PopupRole::Tuto_RescueChick, ui::In::Game);
    // Registered after the load and before the game runs on, so the level finds the id when it
    // comes to its tutorial.
    GameTutorial::Instance->GameTutorialDatas.push_back({"Popup", Box().Add<GameTutorialPopup>(popup).AsTemplate()});
    Do("until popup Tuto_RescueChick; until ready; tap Play; until status Playing 2");
}

TEST_F(TutorialsTest, AnUnlockGivesThreeOnceAndLetsOnlyItsBoosterBePressed) {
    for (const auto& [level, booster, key, ball] : {std::tuple(12, BoostType::ColorBallBoost, "ColorballTutorial", 56),
                                                    std::tuple(16, BoostType::FireBallBoost, "FireballTutorial", 57)}) {
        if (!Drive().HasStarted()) Do("start; until button Play");
        // Read before the level is entered, since the gift of three arrives on the way in.
        const int stock = BoosterManager::GetBoosterAmount(booster);
        Enter(level);
        EXPECT_EQ(Preferences::GetInt(key), 1);
        // A press on the field, one on the launcher and Escape must all leave the lesson running;
        // what ends it is the booster's own button.
        Do("press 270 300; run 0.2; release; press 270 782; release; key Escape; run 0.5");
        EXPECT_EQ(Status(), GameStatus::GameTutorial);

        Do(fmt::format("tap {}Tutorial; until ready", EnumName(booster)));
        EXPECT_EQ(TopPopup(), "");
        EXPECT_EQ(State()["launcher"].Items().front().AsInt(), ball);
        EXPECT_EQ(Preferences::GetInt(key), 2);
        // The preference went from 1 on entering to 2 after the tap, so this second visit has no
        // lesson and no gift. The loaded booster was not shot, and the stock is up by the full
        // three.
        Enter(level);
        EXPECT_EQ(Status(), GameStatus::Playing);
        EXPECT_EQ(BoosterManager::GetBoosterAmount(booster), stock + 3);
    }
}

TEST_F(TutorialsTest, AnUnlockThatWasCutShortIsShownAgainWithoutASecondGift) {
    // The value 1 stands for an unlock that has begun but not ended. The stock is set to the three
    // already given, so a second gift would show as 6.
    Do("set ColorballTutorial int 1; start; until button Play");
    BoosterManager::SetBoosterAmount(BoostType::ColorBallBoost, 3);
    Enter(12);
    Do("tap ColorBallBoostTutorial; until status Playing 1");
    EXPECT_EQ(BoosterManager::GetBoosterAmount(BoostType::ColorBallBoost), 3);
}

TEST_F(TutorialsTest, QuittingTheGameInTheFireballsUnlockMarksItDone) {
    Do("start; until button Play");
    Enter(16);
    EXPECT_EQ(Preferences::GetInt("FireballTutorial"), 1);
    // Both keys are at 1 when the game quits, but the fireball's lesson is the one running, so it
    // alone moves on to 2.
    Preferences::SetInt("ColorballTutorial", 1);
    Do("quit");
    EXPECT_EQ(Preferences::GetInt("FireballTutorial"), 2);
    EXPECT_EQ(Preferences::GetInt("ColorballTutorial"), 1);
}

TEST_F(TutorialsTest, TheWinBeforeAnUnlockAnnouncesItAheadOfTheLevelCompletePopup) {
    // Level 11 precedes the unlock on 12 and level 15 the one on 16. The popup count of 1 shows
    // that the announcement stands alone, with the level-complete popup still to come.
    for (const auto& [level, popup] : {std::pair(11, "Tuto_ColorBallUnlock"), std::pair(15, "Tuto_FireballGift")}) {
        Enter(level, OneShot);
        Do(fmt::format("autoplay; until popup {}; until ready", popup));
        EXPECT_EQ(State()["popups"].Size(), 1);
        Do("tap Play; until popup MenuComplete 2");
    }
}

TEST_F(TutorialsTest, ConsecutivePlayGoesStraightOnAndAReplayLowersNoProgress) {
    Do("start; until button Play; run 1; set ConsecutiveLevelPlay int 20");
    Enter(11, OneShot);
    // Makes level 11 a replay. Its win must neither lower the 13 nor lead to 12: play continues on
    // 14, one above the last opened level, without the level-complete popup.
    StaticPlayerPref::SetLastOpenedLevel(13);
    Do("autoplay; until popup Tuto_ColorBallUnlock; until ready; tap Play; until status PreTutorial");
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 13);
    EXPECT_EQ(State()["level"].AsInt(), 14);
    EXPECT_EQ(Logged("MenuComplete added to popup stack"), 0);
}

TEST_F(TutorialsTest, TheGoalBarLeavesAtATapOrAfterFourSeconds) {
    Do("start; until button Play");
    levelNumber = 2;
    Load(Field.Text());
    // The goal is the whole field: its rows hold 11, 10 and 11 balls, which gives 0/32. The tap
    // then leads on to this level's lesson.
    Do("until popup PrePlayBar; until text 0/32; run 0.5; tap Continue; until status GameTutorial 1");

    levelNumber = 4;
    Load(TestLevel{.rows = {"15 15 15"}}.Text());
    // Escape does not dismiss the bar: it is still in front after 3.8 seconds and then goes by
    // itself.
    Do("until popup PrePlayBar; key Escape; run 3.8");
    EXPECT_EQ(TopPopup(), "PrePlayBar");
    Do("until status Playing 1");
}

class OfferTest : public TutorialsTest, public testing::WithParamInterface<const char*> {};

TEST_P(OfferTest, AWatchedVideoPutsBombsOnTheField) {
    EnterOffer(GetParam());
    Do("tap WatchAd; until status Playing; until ready");
    EXPECT_GT(Bombs(), 0);
    EXPECT_TRUE(PreTutorial::RewardButton);
    EXPECT_FALSE(PreTutorial::IsPreTutorialActive());
    EXPECT_EQ(TopPopup(), "");
    EXPECT_TRUE(Shoots());
}

TEST_P(OfferTest, ASkippedVideoGivesNothingAndPlayBegins) {
    EnterOffer(GetParam());
    // Closing the video after one second counts as skipping it, so no bombs come, but the level
    // must still accept a shot.
    Do("tap WatchAd; run 1; tap Close; until status Playing 3; until ready");
    EXPECT_EQ(Bombs(), 0);
    EXPECT_EQ(TopPopup(), "");
    EXPECT_TRUE(Shoots());
}

TEST_P(OfferTest, AVideoThatHasGoneHoldsNothingUp) {
    EnterOffer(GetParam());
    // Takes the ads away while the offer is already on screen. The tap then has no video to show
    // and must still lead to play.
    store::AdsManager::Instance->Destroy();
    Do("run 0.1; tap WatchAd; until status Playing 5");
    EXPECT_EQ(TopPopup(), "");
}

TEST_P(OfferTest, ItCanBeDeclined) {
    EnterOffer(GetParam());
    Do("tap Close; until status Playing 1");
}

INSTANTIATE_TEST_SUITE_P(Offers, OfferTest,
                         testing::Values("PrePlayDynamite1", "PrePlayDynamite2", "PrePlayDynamite3"));

}  // namespace
}  // namespace glimmer::popups
