/*
 * Tests how scenes, popups and a level's status follow one another in the running game, from the
 * menu to a map or a level and back. The tests drive it with text commands given to Do and with
 * calls to the scene controller, the popup manager and the button listeners, then mostly wait
 * until the game is ready before they look. Launch begins on the menu, while Play goes straight
 * into a level. Much of what they set and read sits in static members and singletons, so each test
 * has to establish what it relies on.
 */
#include <gmock/gmock.h>

#include "app/game_scene.h"
#include "content/levels/level_system_finder.h"
#include "economy/lives/life_manager.h"
#include "economy/wallet/gem_manager.h"
#include "economy/wallet/gift_manager.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "foundation/time/network_time_manager.h"
#include "foundation/time/ntp_client.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/score/score_manager.h"
#include "gameplay/screen/level_effects.h"
#include "platform/animation/figure.h"
#include "platform/runtime/application.h"
#include "platform/runtime/random.h"
#include "platform/storage/preferences.h"
#include "platform/storage/settings.h"
#include "platform/widgets/inspection.h"
#include "screens/legacy/fly_away.h"
#include "screens/legacy/older_screens.h"
#include "services/config/app_variables.h"
#include "tests/gameplay/level_test.h"
#include "ui/buttons/button_listener_manager.h"
#include "ui/legacy/counter.h"
#include "ui/popup_stack/popups.h"
#include "ui/scenes/loading_object_controller.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::ui {
namespace {

using gameplay::GameStatus;

class SceneFlow : public gameplay::LevelTest {
protected:
    /// On the menu, with one small level behind every level number.
    void Launch(int completedLevels) {
        // The preference is set before the start, so that the game finds it when it comes up.
        Do(fmt::format("set lastOpenedLevel int {}; start; until ready", completedLevels));
        Scenes::Register(app::GameScene([] { return gameplay::TestLevel{.rows = {"b b r r"}}.Text(); }));
        // The level after the completed ones is open: Launch(2) opens level 3.
        StaticPlayerPref::SetOpenLevel(completedLevels + 1);
    }
    /// Whatever the scene opens by itself is closed.
    void ArriveAt(std::string_view scene) {
        Do(fmt::format("until scene {}; until ready", scene));
        // A close may be followed by another popup, so this goes on until none is active once the
        // game is ready again.
        while (Popups().ActivePopup()) {
            Popups().CloseAllPopups();
            Do("until ready");
        }
    }

    /// The role's popup; a bare one if no feature has registered it.
    static const Popup* Ensure(PopupRole role, In scene) {
        const Popup* popup = FindPopup(role, scene);
        // PopupEnums alone gives the bare popup a content that can take button roles, but no
        // layout.
        return popup ? popup
                     : PopupCatalogue::Add(role, scene, {}, [](SceneObject& object) { object.Add<PopupEnums>(); });
    }
    // These look the instance up at each use, so a test that changes scenes never holds on to an
    // earlier one.
    static SceneController& Flow() { return *SceneController::Instance; }
    static PopupManager& Popups() { return *PopupManager::Instance; }
    static const Popup* Notice() { return FindPopup(PopupRole::NoInternet, In::Menu); }
};

TEST_F(SceneFlow, PlayTakesANewPlayerIntoTheNextLevelWithFullLives) {
    Launch(2);
    // One life left and a wrong open level, so that the five lives and level 3 below can only come
    // from pressing Play. Two completed levels make the third the next one, whatever the open
    // level says.
    economy::LifeManager::SetSingleLifeCount(1);
    StaticPlayerPref::SetOpenLevel(1);
    // Stops a tenth of a second after the game scene has come, while the curtain must still be
    // down.
    Do("tap Play; until text \"LEVEL 3\"; until scene game; run 0.1");
    EXPECT_TRUE(LoadingObjectController::Instance->IsBusy()) << "only the opening sequence lifts the curtain";
    EXPECT_EQ(StaticPlayerPref::OpenLevel(), 3);
    EXPECT_EQ(economy::LifeManager::SingleLifeCount(), 5);
    Do("until ready");
    EXPECT_THAT(Do("events").ToString(),
                testing::HasSubstr(fmt::format("\"Level{}\"", StaticPlayerPref::SelectedLevel)));
}

TEST_F(SceneFlow, PlayTakesEveryoneElseToTheMapAndTheBackKeyLeadsOut) {
    Launch(3);
    Do("tap Play");
    ArriveAt("Map");
    EXPECT_TRUE(Flow().isPreviousSceneMenu);
    EXPECT_EQ(SceneController::mapSceneStaticName, "");
    // The second key falls into the way out that the first has begun. It must not load the menu
    // again, which the single line in the log confirms.
    Do("key Escape; key Escape; until scene menu; until ready");
    EXPECT_EQ(Logged("On Scene loaded  invoke menu"), 1);

    // On the menu the key asks before it quits. Staying must leave the game running and able to
    // ask again, so the second round ends with Exit.
    Do("key Escape; until ready; tap Stay; until ready; key Escape; until popup Exit; until ready; tap Exit");
    EXPECT_TRUE(Drive().HasQuit());
}

TEST_F(SceneFlow, ASecondLoadIsRefusedButMayChangeWhichMap) {
    Launch(3);
    Flow().GoToMap();
    // Comes while the map is loading and is refused outright. The next call is logged as refused
    // too, but its name still replaces the destination, so one load ends on the reward map.
    Flow().GotoGame();
    Flow().GoToMap("mapReward");
    ArriveAt("mapReward");
    EXPECT_EQ(Logged("Game is already loading..."), 1);
    EXPECT_EQ(Logged("Map is already loading..."), 1);
    // Three requests, one arrival.
    EXPECT_EQ(Logged("On Scene loaded"), 1);
}

TEST_F(SceneFlow, TheRewardMapIsReachedOnlyFromAMap) {
    Launch(3);
    ButtonListenerManager::GotoRewardGame();
    // From the menu the call must not even begin a change of scene.
    EXPECT_FALSE(Flow().IsChangingScene());
    Flow().GoToMap();
    ArriveAt("Map");
    ButtonListenerManager::GotoRewardGame();
    // The change takes its time: two seconds on, the plain map is still the scene, and ArriveAt
    // waits for the rest.
    EXPECT_EQ(Do("run 2; state")["scene"].AsString(), "Map");
    ArriveAt("mapReward");
    EXPECT_THAT(Do("events").ToString(), testing::HasSubstr("reward_game_map"));
}

TEST_F(SceneFlow, ALevelIsPausedUntilItsLastPopupHasClosed) {
    Play({.rows = {"b b r r"}});
    Popups().OpenPopup(Notice());
    Do("until ready");
    EXPECT_EQ(Status(), GameStatus::Paused);
    Popups().OpenPopup(FindPopup(PopupRole::Exit, In::Menu));
    // The key closes only the upper popup. The notice below comes back, so the level has to stay
    // paused.
    Do("until ready; key Escape; until ready");
    EXPECT_EQ(Status(), GameStatus::Paused);
    // One popup goes and another comes, so the pause has to outlast the swap; only the tap on
    // Close below leaves none.
    Popups().CloseThenOpenPopup(Notice(), FindPopup(PopupRole::Exit, In::Menu));
    Do("until ready");
    EXPECT_EQ(Status(), GameStatus::Paused);
    Do("tap Close; until status Playing 1");
}

TEST_F(SceneFlow, TheBackKeyAsksToQuitInTheLevelsOwnDress) {
    using enum ui::LevelType;
    Play({.rows = {"b b r r"}});
    // The last two cases share the level type and differ in the reward map, which decides first: a
    // very hard level there gets QuitRewardMap, not VeryHardLevelQuit.
    const std::tuple<ui::LevelType, bool, PopupRole> cases[] = {{Normal, false, PopupRole::Quit},
                                                                {Hard, false, PopupRole::HardLevelQuit},
                                                                {VeryHard, false, PopupRole::VeryHardLevelQuit},
                                                                {VeryHard, true, PopupRole::QuitRewardMap}};
    for (const auto& [type, onRewardMap, role] : cases) {
        // Comes before the key, since the role needs a registered popup by the time the game asks
        // for it.
        const Popup* expected = Ensure(role, In::Game);
        content::LevelSystemFinder::LevelTypeEnum = type;
        features::RewardMapManager::Instance()->OnRewardMap = onRewardMap;
        Do("key Escape; until ready");
        EXPECT_EQ(Popups().ActivePopup(), expected);
        // Cancelling brings the level back to playing, from where the next case has to start.
        ButtonListenerManager::GameQuitPopup_Cancel(expected);
        Do("until ready; until status Playing 1");
    }
}

TEST_F(SceneFlow, NewLevelsWaitForTheTimeServerBehindTheLoadingPopup) {
    using testing::ElementsAre;
    // Set before the launch, so that the start can't obtain the network time and spare the test
    // its wait.
    Do("service time hang");
    Launch(3);
    Flow().GoToMap({}, true, true);
    ArriveAt("Map");
    const Popup* loading = PopupReferenceHolderMap::LoadingScreen();
    ASSERT_NE(loading, nullptr);
    // Which of the two offers comes doesn't matter here, so either will do.
    const auto offer = testing::AnyOf(PopupReferenceHolderMap::NewLevels2(), PopupReferenceHolderMap::UnlockLevels());
    // Slower than the step is patient.
    NetworkTimeManager::Instance()->timeout = 30;

    ButtonListenerManager::ShowNewLevelsPopup();
    // After 9.5 seconds the wait must still be on. It then has to give up by itself, long before
    // the request's 30 seconds are over, and show NoConnection in place of the loading popup.
    Do("run 9.5");
    EXPECT_THAT(Popups().PopupStack(), ElementsAre(loading));
    Do("until popup NoConnection 2");
    EXPECT_THAT(Popups().PopupStack(), ElementsAre(PopupReferenceHolderMap::NoConnection()));

    ArriveAt("Map");
    Do("service time ok");
    // Checks the premise of the next part: the server answers again, but the time hasn't been
    // fetched yet, so there is still something to wait for.
    ASSERT_FALSE(NetworkTimeManager::Instance()->IsUsingNetworkTime());
    ButtonListenerManager::ShowNewLevelsPopup();
    Drive().Step();
    EXPECT_THAT(Popups().PopupStack(), ElementsAre(loading));
    Do("run 2");
    EXPECT_THAT(Popups().PopupStack(), ElementsAre(offer)) << "the answer, not the patience, ends the wait";

    ArriveAt("Map");
    ButtonListenerManager::ShowNewLevelsPopup();
    Drive().Step();
    EXPECT_THAT(Popups().PopupStack(), ElementsAre(offer)) << "with network time there is nothing to wait for";
}

TEST_F(SceneFlow, TheLoadingPopupClosesAlsoWhenTheRefreshThrows) {
    Do("service time hang");
    Launch(3);
    Flow().GoToMap({}, true, true);
    ArriveAt("Map");
    // The clock then reaches for a time client that is gone, here and once more when the game quits.
    NetworkTimeManager::Instance()->Object().Require<NtpClient>().Destroy();
    // Allows for the fault that taking the time client away brings about; otherwise it would fail
    // the test.
    expectedFaults = 1;
    Do("run 0.1; log");

    ButtonListenerManager::ShowNewLevelsPopup();
    Drive().Step();
    EXPECT_EQ(Popups().ActivePopup(), PopupReferenceHolderMap::LoadingScreen());
    // The refresh fails with an exception instead of an answer. The loading popup has to close all
    // the same and give way to NoConnection, or the player would be stuck behind it.
    Do("run 2");
    EXPECT_EQ(Logged("Error while refreshing network time: "), 1);
    EXPECT_THAT(Popups().PopupStack(), testing::ElementsAre(PopupReferenceHolderMap::NoConnection()));
}

/// No live screen places a counter, so the game leaves its links alone.
void AnswerCounters() {
    using economy::BoostType;
    // The links are static and outlast the test that sets them. The functions therefore capture
    // nothing and look the managers up at each call.
    ui::CounterLinks& links = ui::Counter::Links;
    // Lets a counter ask whether the gift manager exists, which the booster count below takes for
    // granted.
    links.hasWallet = [] { return bool(economy::GiftManager::Instance); };
    links.gems = economy::GemManager::Gems;
    links.boosterCount = [](ui::CountedBooster booster) {
        // Whatever is neither FiveBalls nor ColorBall counts as the fire ball.
        const BoostType type = booster == ui::CountedBooster::FiveBalls   ? BoostType::FiveBallsBoost
                               : booster == ui::CountedBooster::ColorBall ? BoostType::ColorBallBoost
                                                                          : BoostType::FireBallBoost;
        return economy::GiftManager::Instance->ActualUserGifts()[economy::BoostTypeExtensions::ToGiftType(type)]
            .IntValue;
    };
    links.score = [] { return gameplay::ScoreManager::Instance->totalScore; };
    links.remainingMoves = [] { return gameplay::GameplayDataManager::Instance->RemainingMoves(); };
    links.isLevelPlaying = [] {
        return gameplay::InGameManager::Instance->IsCurrentGameStateThis(gameplay::GameStatus::Playing);
    };
}

TEST_F(SceneFlow, CountersFollowTheGameByTheirNames) {
    // Comes before any counter is made, so that each finds its answers from its first frame.
    AnswerCounters();
    Play({.rows = {"b b r r"}, .moves = 6});
    economy::GemManager::SetGems(12);
    const auto counter = [](const char* name) -> Label& {
        return Text("-", {}).Named(name).Add<Counter>().AddTo(*Popups().canvas).Require<Label>();
    };
    // The object's name decides what a counter shows. The same 12 gems appear as a bare number or
    // within a sentence, and "Gems1" has to keep the "-" it was made with.
    const std::pair<const char*, const char*> cases[] = {
        {"Moves", "6"}, {"Level", "LEVEL 4"}, {"Gems", "12"}, {"Gems1", "-"}, {"BoostGems", "You have 12 stars"}};
    for (const auto& [name, text] : cases) {
        Label& label = counter(name);
        Drive().Step();
        EXPECT_EQ(label.Text(), text) << name;
    }

    Label& moves = counter("Moves");
    // From 6 moves down to 5 the number turns red. Text5Anim then takes it from 5 to 10, and the
    // colour must go back to white.
    gameplay::GameplayDataManager::Instance->SetRemainingMoves(5);
    Drive().Step();
    EXPECT_EQ(moves.Style().color, (Color{1, 0, 0, 1}));
    SceneObject::Create("Texts").Add<gameplay::ExtraMoveTextsController>().Text5Anim();
    Drive().Step();
    EXPECT_EQ(moves.Text(), "10");
    EXPECT_EQ(moves.Style().color, Color::White());
}

TEST_F(SceneFlow, AFreedChickFliesToItsTargetAndShrinks) {
    Play({.rows = {"b b r r"}});
    // Held by a Ref because the flight removes itself in the end; a Ref turns false once its
    // object is gone, which the last check uses.
    const Ref<SceneObject> flight = SceneObject::Create("Flight");
    const SceneObject& chick = flight->AddChild(Figure::Make("chick"));
    flight->Add<SmoothMoveForSkeleton>().targetPos = {-4, 8};
    ASSERT_TRUE(Drive().RunUntil([&] { return glm::distance(flight->Position(), Vec2(-4, 8)) < 0.1f; }, 10));
    // The shrinking shows on the figure, a child of the flight, and is nearly done on arrival.
    EXPECT_NEAR(chick.LocalScale().x, 0.14f, 0.05f);
    Do("run 0.3");
    EXPECT_FALSE(flight);
}

TEST_F(SceneFlow, RolesOpenTheirLinksAndStoreConsent) {
    Launch(3);
    // Makes a button that has nothing but its role, so whatever a click does comes from the
    // listener registered for that role.
    const auto click = [](Buttons role) {
        SceneObject::Create("Button").Add<ButtonListeners>(role).Object().Require<Button>().Click();
    };
    Do("events");
    // Nothing is checked for Blank; it merely has to get through its click without harm to those
    // that follow.
    click(Buttons::Blank);
    click(Buttons::Button_Story);
    EXPECT_THAT(Do("events").ToString(), testing::HasSubstr("/story"));
    click(Buttons::Button_AcceptConditions);
    EXPECT_EQ(Do("get gdpr")["value"], Json(5));
}

TEST_F(SceneFlow, OnlyAForcedUpdateStaysAfterSendingThePlayerToTheStore) {
    Launch(3);
    Do("tap Play");
    ArriveAt("Map");
    const Popup* update = Ensure(PopupRole::UpdateGame, In::Map);
    Popups().OpenPopup(update);
    // The forced round has to come first: it leaves the popup open for the second, which then
    // closes it.
    for (const bool forced : {true, false}) {
        Do("run 1; events");
        ButtonListenerManager::RedirectToUpdateLink(forced);
        EXPECT_THAT(Do("run 1; events").ToString(), testing::HasSubstr(services::AppVariables::MarketUri().Android));
        EXPECT_EQ(Popups().ActivePopup(), forced ? update : nullptr);
    }
    EXPECT_EQ(Preferences::GetString("LastAppVersion"), Application::Version());
}

TEST_F(SceneFlow, TheOlderMusicSwitchFollowsItsSign) {
    Launch(3);
    // An empty scene, so that the only Canvas to be found is the one built below.
    Scenes::Register({"map", [](SceneObject&) {}});
    Scenes::LoadNow("map");
    SceneObject* sign = &SceneObject::Create("Canvas");
    // The switch finds its sign by this chain of names, so each must match. `sign` ends up as the
    // innermost object, "Offs".
    for (const char* name : {"MenuSettings", "SettingsContent", "MusicOff", "Offs"}) sign = &sign->AddChild(name);
    // The first press turns the music on and hides the sign, the second turns it off and shows the
    // sign again.
    for (const int music : {1, 0}) {
        ButtonListenerManager::MusicOnOff();
        EXPECT_EQ(Do("get Music")["value"], Json(music));
        EXPECT_EQ(sign->IsActive(), music == 0);
    }
}

TEST_F(SceneFlow, TheFireCracklesUntilTheLevelIsComplete) {
    Play({.rows = {"b b r r"}});
    SceneObject& fire = SceneObject::Create("Fire");
    SceneObject::Create("Pot").Add<gameplay::firesound>().fire = fire;
    // The fire follows the flag from frame to frame: out while the level is still loading, lit
    // once that has finished.
    for (const bool loaded : {false, true}) {
        SceneController::loadAnimationFinished = loaded;
        Drive().Step();
        EXPECT_EQ(fire.IsActive(), loaded);
    }
    // The flag is still true here, so it is the popup for a completed level that puts the fire
    // out.
    Popups().OpenPopup(FindPopup(PopupRole::MenuComplete, In::Game));
    Drive().Step();
    EXPECT_FALSE(fire.IsActive());
}

TEST_F(SceneFlow, TheOlderLoaderLeavesTheMenuSomeTimeAfterALogin) {
    // Fewer frames make the long wait cheaper. The option has to be set before Launch starts the
    // game.
    options.framesPerSecond = 10;
    Launch(3);
    Scenes::Register({"map", [](SceneObject&) {}});
    auto& loader = SceneObject::Create("Loader").Add<closeSelf>();
    loader.Loading2 = Solid(Theme::Dim).AddTo(*Popups().canvas);
    loader.isLoggedIn = true;
    // Still on the menu after 14 seconds and on the map after 16, so the loader has to leave
    // between the two.
    Do("run 14");
    EXPECT_TRUE(SceneController::IsCurrentSceneMenu());
    Do("run 2");
    EXPECT_EQ(SceneController::ActiveScene(), "map");
}

TEST_F(SceneFlow, HammeringNeverLeavesADimmedScreenOrAStrayPopup) {
    Launch(3);
    RandomStream chance(7);
    // The close button, "Stay", Play and bare backdrop; not "Exit".
    const char* const blows[] = {"key Escape",
                                 "key Escape",
                                 "press 485 295; release",
                                 "press 270 590; release",
                                 "press 270 855; release",
                                 "press 20 500; release"};
    // Gathers where the rounds end, to show afterwards that the blows really led to different
    // places.
    std::set<std::string> endings;
    for (int round = 0; round < 60; ++round) {
        for (int i = chance.Range(1, 12); i > 0; --i) {
            Do(chance.Pick(blows));
            Drive().Step(chance.Range(0, 12));
        }
        // Something may begin just after the game first says it is ready, so it gets a tenth of a
        // second and is waited for again.
        Do("until ready; run 0.1; until ready");

        SCOPED_TRACE(round);
        const Popup* top = Popups().ActivePopup();
        // The screen must be dimmed exactly when a popup is open.
        ASSERT_EQ(Popups().background->IsActive(), top != nullptr);
        ASSERT_TRUE(!top || top->ObjectInScene->IsActive());
        // Counts the containers on the canvas, hidden ones too, so a stray popup is found even
        // when it can't be seen.
        ASSERT_EQ(std::ranges::count_if(Popups().canvas->Children(),
                                        [](auto* child) { return child->name.ends_with(" Container"); }),
                  Popups().PopupStack().size());
        ASSERT_FALSE(LoadingObjectController::Instance->cloudsObject->IsActive());
        endings.insert(top ? top->name : Scenes::ActiveName());
        // The blows aim at places on the menu, so a round that ended elsewhere goes back there
        // before the next.
        if (SceneController::IsCurrentSceneMenu()) continue;
        Flow().GoToMenu();
        ArriveAt("menu");
    }
    // Without these endings the blows would have missed, and the checks above would have proved
    // little.
    EXPECT_THAT(endings, testing::IsSupersetOf({"menu", "Exit"}));
    EXPECT_GT(Logged("On Scene loaded  invoke Map"), 0);
}

TEST_F(SceneFlow, TwoHundredRoundTripsLeaveNothingBehind) {
    options.framesPerSecond = 10;
    Launch(3);
    int liveObjects = 0, listeners = 0;
    for (int trip = 0; trip < 200; ++trip) {
        Do("tap Play");
        ArriveAt("Map");
        Flow().GotoGame();
        ArriveAt("game");
        Flow().GoToMenu();
        ArriveAt("menu");
        Do("log; events");
        // The first trips bring what stays for good, such as the score canvas and the sound sources.
        if (trip < 5) {
            liveObjects = Scenes::LiveObjectCount();
            listeners = SceneController::OnSceneLoaded.SubscriberCount();
        }
        // Trips 0 to 4 are compared with a count just taken, so the limit starts to bind at trip
        // 5. Objects may then become fewer but not more, while the listeners have to stay exactly
        // as many.
        ASSERT_LE(Scenes::LiveObjectCount(), liveObjects) << trip;
        ASSERT_EQ(SceneController::OnSceneLoaded.SubscriberCount(), listeners) << trip;
    }
}

}  // namespace
}  // namespace glimmer::ui
