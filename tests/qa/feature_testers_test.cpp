/*
 * Drives the testers' feature popups through scripted taps and typing, then checks the managers,
 * stored preferences and labels behind them. Most tests launch at a level, call Visit to reach the
 * map, get a popup's content from Open, fill its field with Enter and tap a button by name. The
 * managers are reached directly, so a test can seed state before a tap and read the outcome after
 * it. Settings that shape the run, such as served ad rules and the testButtons flag, have to be in
 * place before Launch. Many tests end by checking that the run counted no faults.
 */
#include "qa/testers/feature_testers.h"

#include "ads/ads_manager.h"
#include "content/levels/level_system_finder.h"
#include "content/segmentation/segmentation_controller.h"
#include "economy/config/game_economy_initializer.h"
#include "features/common/map_links.h"
#include "features/crown/crown_manager.h"
#include "features/daily_event/daily_event_local_data.h"
#include "features/daily_event/new_daily_event_manager.h"
#include "features/endless_treasure/endless_treasure_manager.h"
#include "features/piggy_bank/piggy_bank_manager.h"
#include "features/reward_map/reward_map_manager.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/inspection.h"
#include "platform/widgets/label.h"
#include "platform/widgets/text_input.h"
#include "qa/testers/ad_timer.h"
#include "tests/features/feature_test.h"

namespace glimmer::qa {
namespace {

using features::FeatureTest;
using ui::PopupRole;

// Adds the steps these tests share on top of FeatureTest: opening a popup by its role, typing, and
// asking which popup is on top.
class FeatureTesters : public FeatureTest {
protected:
    // The popup is looked up by role and scene together, so a test on the menu has to pass
    // ui::In::Menu in place of the default. The wait after opening lets the popup settle before
    // the caller taps in it.
    template <class T>
    T& Open(PopupRole role, ui::In scene = ui::In::Map) {
        const ui::Popup* popup = ui::FindPopup(role, scene);
        EXPECT_NE(popup, nullptr);
        ui::PopupManager::Instance->OpenPopup(popup);
        Do("run 1; until ready");
        return *popup->Content<T>();
    }
    /// Types into the tester's field, as a tester does.
    void Enter(std::string_view text, std::string_view field = "Field") {
        // The text goes into the script unquoted, so pass one plain word; a semicolon in it would
        // end the command.
        Do(fmt::format("tap {}; type {}", field, text));
    }
    // The last entry of the popup list is the topmost one. An empty string means that none is
    // open, which is what ends the loops that close popups with Escape.
    std::string Top() {
        const Json popups = State()["popups"];
        return popups.Size() == 0 ? "" : popups[popups.Size() - 1].AsString();
    }
    // Returns the manager's own model by reference, so each check reads the present state and not
    // a copy taken earlier.
    static features::RewardMapModel& RewardMap() { return features::RewardMapManager::Instance()->RewardMapData(); }
    /// A tester's device at level 40, whose ad timer blocks level 41, past the menu's debugger to the map.
    void ReachTheMapAsATesterWithAnAdTimer() {
        // Level 41 is blocked and also lies in the range 1 to 50, so the timer has both a time of
        // 90 and a blocked mark to show.
        Serve("AdsPerTimeData", R"({"version": 99, "data": {"IsUsingNewSystem": true, "InterstitialPerTime": {
            "ShowInterstitial": true, "BlockedLevels": [41], "OpeningLevel": 5,
            "LevelRanges": [{"StartRange": 1, "EndRange": 50, "Time": 90}]}}})");
        Do("set testButtons int 1");
        Launch(40);
        Do("until popup MediationDebugger; tap Close; run 1; until button Play; tap Play; until scene Map");
    }
};

TEST_F(FeatureTesters, TheRewardMapTesterResetsBeforeItRaisesAndMovesTheClock) {
    Launch(40);
    Visit();
    auto& tester = Open<RewardMapTestPopup>(PopupRole::RewardMapTest);
    // Gives the tester something to reset: without the reset, the 3 typed below would be added to
    // what this call left.
    features::RewardMapManager::Instance()->IncreaseProgress(7);

    Enter("3");
    Do("tap SetProgress; run 0.2");
    EXPECT_EQ(RewardMap().progress, 3) << "reset to 0 first, then raised by 3";
    EXPECT_EQ(tester.inputField->Text(), "");

    Enter("x");
    // The log step comes before the tap, so that the message written by the tap is among those
    // Logged counts.
    Do("log; tap SetProgress; run 0.2");
    EXPECT_EQ(Logged(NotNumeric), 1);
    EXPECT_EQ(RewardMap().progress, 3);
    EXPECT_EQ(tester.inputField->Text(), "x") << "kept for another try";
    // The refused text stays in the field, so it is emptied here before the next number is typed.
    tester.inputField->SetText("");

    Enter("2");
    Do("tap SetRewardIndex; run 0.2");
    EXPECT_EQ(RewardMap().rewardIndex, 2);

    // The clock runs on while the script does, so the remaining time is checked against a range
    // and not one exact value.
    Do("tap OneMinuteLeft; run 0.2");
    EXPECT_GT(features::RewardMapManager::Instance()->RemainingTime(), TimeSpan::Zero());
    EXPECT_LE(features::RewardMapManager::Instance()->RemainingTime(), TimeSpan::FromMinutes(1));
    Do("tap FinishTime; run 0.2");
    EXPECT_LE(features::RewardMapManager::Instance()->RemainingTime(), TimeSpan::Zero()) << "expires at once";
    Do("tap RefreshTime; run 0.2");
    // Only a lower bound is checked, because some time has already passed since the refresh.
    EXPECT_GT(features::RewardMapManager::Instance()->RemainingTime(), TimeSpan::FromHours(71));

    Do("tap ResetProgress; run 0.2");
    EXPECT_EQ(RewardMap().progress, 0);
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(FeatureTesters, TheCrownTesterTakesOnlyTheCrownsThereAre) {
    Launch(40);
    // The crown's popup opens only beside its button on the real map, which a running streak shows.
    features::CrownManager::SetCrownNumber(features::CrownManager::NoCrown);
    // The popups that greet the player on the map are closed one by one until none is left, so
    // that the later Top checks see only what the tester opened.
    Do("until button Play; tap Play; until scene Map; until ready 60");
    while (!Top().empty()) Do("key Escape; run 1; until ready 30");
    Open<CrownTestPopup>(PopupRole::CrownTest);

    // 5 is a number but no crown, so the stored crown stays as it was and no popup follows. The x
    // typed further down is no number at all, and that is logged.
    Enter("5");
    Do("tap SetCrownProgress; run 1");
    EXPECT_EQ(features::CrownManager::CrownNumber(), features::CrownManager::NoCrown);
    EXPECT_EQ(Top(), "CrownTest") << "no crown popup for a crown that isn't";
    Do("tap ClearInput");
    Enter("x");
    Do("log; tap SetCrownProgress; run 0.2");
    EXPECT_EQ(Logged(NotNumeric), 1);

    // Clearing first keeps the refused x from standing before the 3.
    Do("tap ClearInput");
    Enter("3");
    Do("tap SetCrownProgress; run 1");
    EXPECT_EQ(features::CrownManager::CrownNumber(), 3);
    EXPECT_EQ(Top(), "Crown");
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

// Same steps as the test above but for the starting value, Inactive here and NoCrown there. That
// value decides whether the crown's button is on show, and so whether setting crown 3 also opens
// the crown's popup.
TEST_F(FeatureTesters, TheCrownTesterOpensNoPopupBesideAHiddenCrownButton) {
    Launch(40);
    // The crown is not yet running, so the map starts with its button hidden, and only a refresh of the map's
    // buttons shows it again: the popup stays shut, as it does for the map's own crown step.
    features::CrownManager::SetCrownNumber(features::CrownManager::Inactive);
    Do("until button Play; tap Play; until scene Map; until ready 60");
    while (!Top().empty()) Do("key Escape; run 1; until ready 30");
    Open<CrownTestPopup>(PopupRole::CrownTest);

    // Stops the test when the link is empty, since the next check goes through it.
    ASSERT_TRUE(features::MapLinks::crownButton);
    EXPECT_FALSE(features::MapLinks::crownButton->IsActiveSelf());

    Enter("3");
    Do("tap SetCrownProgress; run 1");
    EXPECT_EQ(features::CrownManager::CrownNumber(), 3) << "the number is set all the same";
    EXPECT_EQ(Top(), "CrownTest");
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(FeatureTesters, TheEndlessTreasureTesterAnswersOnlyOnTheRegularMap) {
    Launch(40);
    auto& inMenu = Open<EndlessTreasureTestPopup>(PopupRole::EndlessTreasureTest, ui::In::Menu);
    // On the menu the popup opens but connects nothing to its button, so a tap there would have no
    // effect.
    EXPECT_FALSE(inMenu.setProgressButton->Clicked.HasSubscribers());
    Do("key Escape; run 1");

    Visit();
    features::EndlessTreasureManager& treasure = *features::EndlessTreasureManager::Instance;
    // Package ids count from 0, so the id 2 typed below needs at least three packages.
    ASSERT_GE(treasure.Data.size(), 3U);
    auto& tester = Open<EndlessTreasureTestPopup>(PopupRole::EndlessTreasureTest);
    Enter("2");
    Do("tap SetProgress; run 0.2");
    EXPECT_EQ(treasure.CurrentEndlessPackageId(), 2);
    EXPECT_EQ(tester.inputField->Text(), "");
    // Unlike the reward map's tester, which keeps a refused text for another try, this one empties
    // its field after good and bad input alike.
    Enter("two");
    Do("log; tap SetProgress; run 0.2");
    EXPECT_EQ(Logged(NotNumeric), 1);
    EXPECT_EQ(tester.inputField->Text(), "") << "cleared after every press";
    Do("tap FreshStart; run 0.2");
    EXPECT_EQ(treasure.CurrentEndlessPackageId(), 0);
    Do("tap OpenEndlessTreasure; run 1");
    EXPECT_EQ(Top(), "EndlessPopup");
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(FeatureTesters, ThePiggyTesterSetsStarsAndBanksSafely) {
    Launch(20);
    const std::vector<economy::GiftClass> caps{{economy::GiftType::Coin, 100}, {economy::GiftType::Coin, 300}};
    // Written over the launched game's own gifts, and before the map is visited, so that the
    // amounts 100 and 300 are the ones the feature works with.
    economy::GameEconomyInitializer::Instance->gameEconomy.piggyGifts = {{{caps, true}}, {{caps, true}}};
    features::PiggyBankManager& piggy = *features::PiggyBankManager::Instance;
    piggy.TestChangeDateTime();
    Visit();
    Open<PiggyTester>(PopupRole::PiggyTest);

    // 120 is more than the first amount of 100 and is still stored as typed, not cut down to it.
    Enter("120");
    Do("tap SetProgress; run 0.2");
    EXPECT_EQ(piggy.CurrentProgress(), 120);
    Enter("1");
    Do("tap SetLevel; run 0.2");
    EXPECT_EQ(piggy.CurrentLevel(), 1);
    Enter("lots");
    Do("log; tap SetProgress; run 0.2");
    EXPECT_EQ(Logged("PiggyTester | Girdi değeri sayısal değil."), 1);
    // Finishing the piggy first gives FreshStart both a level and a progress to take back to 0.
    Do("tap CompletePiggy; run 0.2");
    EXPECT_TRUE(piggy.IsPiggyEnd());
    Do("tap FreshStart; run 0.2");
    EXPECT_EQ(piggy.CurrentLevel(), 0);
    EXPECT_EQ(piggy.CurrentProgress(), 0);
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

/// Red balls from yesterday for three days, in three steps of five.
constexpr const char* RedSchedule = R"({"events": [
    {"eventTypeString": "redColor", "startDateString": "2026-01-04", "eventDurationDays": 3, "eventSteps": [
        {"targetAmount": 5, "gift": {"giftClasses": [{"giftType": 5, "amount": 10}]}},
        {"targetAmount": 5, "gift": {"giftClasses": [{"giftType": 5, "amount": 20}]}},
        {"targetAmount": 5, "gift": {"giftClasses": [{"giftType": 5, "amount": 30}]}}]}]})";

TEST_F(FeatureTesters, TheDailyEventTesterKeepsTheStepBetweenTheOneReachedAndTheLast) {
    // Served before the launch, so that the redColor event is already running when the map opens.
    Serve("dailyEventData", RedSchedule);
    Launch(40);
    Visit();
    features::NewDailyEventController& event = *features::NewDailyEventManager::Instance->DailyEventController;
    auto& tester = Open<DailyEventTestPopup>(PopupRole::DailyEventTest);
    EXPECT_EQ(tester.currentEvent->Text(), "Current Event = redColor");
    // The dropdown starts on its blank entry although redColor is running: it holds the tester's
    // choice, while the label above names the current event.
    EXPECT_EQ(tester.dropdown->Options().front(), "blank");
    EXPECT_EQ(tester.currentEventName, "blank");
    // Loads the saved data anew on each call, so these checks see what was written to the
    // preferences and not only what the controller holds in memory.
    const auto stored = [] { return features::DailyEventDBPlayerPref().LoadData(); };

    Enter("3");
    Do("tap SetProgress; run 0.2");
    EXPECT_EQ(stored().currentProgress, 3);
    EXPECT_EQ(stored().currentStep, 0);
    // SetProgress adds to what is there: 3 + 2 = 5 meets the first target of 5, so the step goes
    // from 0 to 1.
    Enter("2");
    Do("tap SetProgress; run 0.2");
    EXPECT_EQ(event.PlayerData.currentStep, 1) << "five stars complete the first step";

    // The step stands at 1 here. Typing 2 moves it to 2, typing 1 leaves it at 2 because a step is
    // not taken back, and typing 9 is cut to 3, the number of steps in the schedule.
    for (const auto& [typed, step] : {std::pair{"2", 2}, {"1", 2}, {"9", 3}}) {
        tester.inputField->SetText("");
        Enter(typed);
        Do("tap SetStage; run 0.2");
        EXPECT_EQ(stored().currentStep, step) << typed;
    }
    Do("tap ResetData; run 0.2");
    EXPECT_EQ(stored().currentStep, 0);
    EXPECT_EQ(stored().currentProgress, 0);

    // Picking an entry sets currentEventName; the running event is compared only after
    // SetEventType has applied the choice.
    Do("tap EventTypes; run 0.5; tap threeStars; run 0.5");
    EXPECT_EQ(tester.currentEventName, "threeStars");
    Do("tap SetEventType; run 0.2");
    EXPECT_EQ(event.CurrentEvent().eventTypeString, "threeStars");
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(FeatureTesters, TheInterstitialTesterShowsTheRuleOfTheLevelAndWhatStopsAnAd) {
    // Levels 1 to 20 get a time of 30 and levels 21 to 50 a time of 60. A launch at 40 makes 41
    // the current level, hence the 60 shown first.
    Serve("AdsPerTimeData", R"({"version": 99, "data": {"IsUsingNewSystem": true, "InterstitialPerTime": {
        "ShowInterstitial": true, "BlockedLevels": [12], "OpeningLevel": 5,
        "LevelRanges": [{"StartRange": 1, "EndRange": 20, "Time": 30}, {"StartRange": 21, "EndRange": 50, "Time": 60}]}}})");
    Launch(40);
    Visit();
    Do("run 5");
    ASSERT_TRUE(store::AdsManager::Instance->IsInterstitialVideoReady());
    auto& tester = Open<InterstitialAdsTestPopup>(PopupRole::InterstitialAdsTest);
    ASSERT_NE(tester.showInterstitialPerTime, nullptr);
    EXPECT_EQ(tester.currentLevel, 41);
    EXPECT_EQ(tester.currentFormula->Text(), "Current Formula = 60");

    // Level 12 falls in the first range but is blocked, so both facts are shown. Level 99 lies
    // past the last range, which ends at 50, and takes that range's 60. Level 3 is inside the
    // first range yet below the opening level of 5, so it has no formula.
    for (const auto& [level, shown] : {std::pair{"12", "Current Formula = 30\nBlocked Level!"},
                                       {"99", "Current Time = 60"},
                                       {"3", "Current Formula = null"}}) {
        Enter(level);
        Do("tap SetLevel; run 0.2");
        EXPECT_EQ(tester.currentFormula->Text(), shown) << level;
    }
    // Level 15 needs a time of 30. The timer is then set to 45, which is past it, and as the level
    // isn't blocked and an ad is loaded, the label calls it ready.
    Enter("15");
    Do("tap SetLevel; run 0.2");
    Enter("45");
    Do("tap SetTime; run 0.2");
    EXPECT_EQ(store::AdsManager::Instance->GetGameTimerCount(), 45);
    EXPECT_EQ(tester.currentFormula->Text(), "Current Formula = 30\nInterstitial is Ready!");

    Do("tap GetAdCount; run 0.2");
    EXPECT_EQ(tester.currentAdCount->Text(), fmt::format("Ad Count = {}", StaticPlayerPref::InterstitialAdCount()));
    // The level is set again only to renew the label. Level and timer would still allow an ad, so
    // the text shows that removed ads outrank them.
    StaticPlayerPref::SetRemoveAdsActive(true);
    Enter("15");
    Do("tap SetLevel; run 0.2");
    EXPECT_EQ(tester.currentFormula->Text(), "You have Remove Ads!");
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(FeatureTesters, TestersSeeTheAdTimerOverTheMap) {
    ReachTheMapAsATesterWithAnAdTimer();
    Do("run 1");
    const auto timers = Scenes::FindAll<AdTimerTest>();
    // Stops the test unless there is exactly one timer, because front() below needs an element.
    ASSERT_EQ(timers.size(), 1U);
    EXPECT_EQ(timers.front()->textTimer->Text(), "Spent Time: 0 / 90\nBlocked Level!");
    // No button is tapped after this: the timer's label has to pick up the change by itself as the
    // game runs.
    StaticPlayerPref::SetRemoveAdsActive(true);
    Do("run 0.5");
    EXPECT_EQ(timers.front()->textTimer->Text(), "You have Remove Ads!");

    // The flag is dropped first and the map then loaded afresh, so that the new scene is the one
    // searched for a timer.
    Preferences::SetInt("testButtons", 0);
    ui::SceneController::Instance->GoToMap(ui::SceneNames::Map, true, true);
    Do("until scene Map; run 1");
    EXPECT_TRUE(Scenes::FindAll<AdTimerTest>().empty()) << "players never see it";
}

// The time played once stood at the bottom's middle, over a level's boosters.
TEST_F(FeatureTesters, TheTestersLabelsInALevelCoverNoButton) {
    ReachTheMapAsATesterWithAnAdTimer();
    Do("until ready 60");
    // Loaded before the scene change, so that the level's data is there when the game scene
    // starts.
    content::LevelSystemFinder::LoadDataFromLocal();
    ui::SceneController::Instance->GotoGame();
    Do("until scene game; until ready 60; run 1");

    // Counts the labels that were really compared. Without the check at the end, a renamed or
    // absent label would be skipped by the path filter and the test would pass having compared
    // nothing.
    int labels = 0;
    const std::vector<SeenButton> buttons = Inspection::VisibleButtons();
    for (const SeenText& text : Inspection::VisibleTexts()) {
        if (!text.path.ends_with("/SpentTime") && !text.path.ends_with("/AdTimer")) continue;
        ++labels;
        for (const SeenButton& button : buttons) {
            EXPECT_FALSE(text.rect.Overlaps(button.rect)) << "\"" << text.text << "\" covers " << button.path;
        }
    }
    EXPECT_EQ(labels, 2) << "the time played and the ad timer";
}

TEST_F(FeatureTesters, TheSegmentTesterCountsAnUnreadableInputAsZero) {
    // This flag is static and would carry over into later tests, so the last line puts it back to
    // false.
    services::FireEvents::IsSegmentationApplicable = true;
    Launch(40);
    Visit();
    auto& tester = Open<SegmentationTestUI>(PopupRole::SegmentationTest);
    EXPECT_EQ(tester.idInputField->placeholder->Text(), "ID");
    EXPECT_EQ(tester.levelInputField->placeholder->Text(), "Level");
    EXPECT_EQ(tester.currentSegment->Text(),
              "Current Segment" + std::to_string(content::SegmentationController::CurrentSegmentID()));

    // Only the id is typed and the level field stays empty. The empty level is logged and counts
    // as 0, and the id is applied all the same.
    Enter("4", "Id");
    Do("log; tap SetSegment; run 0.2");
    EXPECT_EQ(Logged("Segment Tester  | Girdi değeri sayısal değil."), 1) << "once, for the empty level";
    EXPECT_EQ(content::SegmentationController::CurrentSegmentID(), 4);
    // Default writes a colon and a space before the number and is compared with the stored
    // SegmentID, whereas the popup's label sets the number straight after its words.
    EXPECT_EQ(SegmentationTestUI::Default(), "Current Segment: " + std::to_string(Preferences::GetInt("SegmentID")));
    services::FireEvents::IsSegmentationApplicable = false;
}

TEST_F(FeatureTesters, TheSessionTesterShowsCountsAndResetsTheSessions) {
    Launch(40);
    Visit();
    auto& tester = Open<TestSession>(PopupRole::SessionTest);
    // The count is read after launch and compared by difference, so the test doesn't depend on how
    // many sessions were counted before.
    const int sessions = Preferences::GetInt("Session");
    Do("tap TestSessions; run 0.2");
    EXPECT_EQ(Preferences::GetInt("Session"), sessions + 1);
    EXPECT_EQ(tester.SessionText->Text(), std::to_string(sessions + 1));
    // A reset leaves 1 and not 0, both in the preferences and on the label.
    Do("tap ResetSession; run 0.2");
    EXPECT_EQ(Preferences::GetInt("Session"), 1);
    EXPECT_EQ(tester.SessionText->Text(), "1");
}

}  // namespace
}  // namespace glimmer::qa
