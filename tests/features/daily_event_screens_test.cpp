/*
 * Plays the daily event on a served schedule and checks its bar, popups and payments against the
 * controller's data. Popped balls first count as TempProgress; a win moves them into PlayerData,
 * the map then turns them into completed steps, and a claim hands over the gifts. Quitting or
 * giving up drops the temporary count. The helpers walk past the popups of other features, whose
 * order the tests leave open. The main schedule is dated around the test clock, which starts at
 * noon on the second day of the red balls.
 */
#include <fmt/format.h>

#include "ads/ads_manager.h"
#include "claim/flow/gift_system_popup_claim_controller.h"
#include "economy/gifts/gift_type.h"
#include "economy/wallet/gift_manager.h"
#include "features/common/map_links.h"
#include "features/daily_event/daily_event_in_level.h"
#include "features/daily_event/daily_event_looks.h"
#include "features/daily_event/daily_event_on_map.h"
#include "features/daily_event/daily_event_popups.h"
#include "features/daily_event/legacy/older_daily_event_popups.h"
#include "features/daily_event/new_daily_event_manager.h"
#include "platform/widgets/inspection.h"
#include "screens/map/map_ui_static_objects.h"
#include "tests/features/feature_test.h"

namespace glimmer::features {
namespace {

using economy::GiftType;

/// One shot pops the eleven reds of the top row, and the red that was shot: twelve.
constexpr const char* RedLevel =
    "MODE 0\nSIZE 11/1\nLIMIT 0/3\nCOLOR LIMIT 1\nSTARS 10/20/30\n3\n3 3 3 3 3 3 3 3 3 3 3\n";
/// Reds under a blue top row: a shot pops reds, and the level goes on.
constexpr const char* LongLevel =
    "MODE 0\nSIZE 11/3\nLIMIT 0/9\nCOLOR LIMIT 2\nSTARS 10/20/30\n3 3 3\n1 1 1 1 1 1 1 1 1 1 1\n3 3 3 3 3 3 3 3 3 3 0\n"
    "3 3 3 3 3 3 3 3 3 3 3\n";

// Doubled braces are fmt's way to print single ones. The type is written as its enum number, and
// unlimitedLifeType is present whatever the gift is.
std::string Gift(GiftType type, int amount) {
    return fmt::format(R"({{"giftType": {}, "amount": {}, "unlimitedLifeType": 1}})", static_cast<int>(type), amount);
}

/// Red balls for three days from yesterday, a blank day, then stars: four steps, the third with two gifts.
std::string Schedule() {
    // Six gifts fill the six slots in order, so the third step takes both the 100 coins and the 2
    // fireballs. The red targets 5, 4, 10 and 5 come to 24 balls.
    return fmt::format(
        R"({{"events": [
            {{"eventTypeString": "redColor", "startDateString": "2026-01-04", "eventDurationDays": 3, "eventSteps": [
                {{"targetAmount": 5, "gift": {{"giftClasses": [{}]}}}},
                {{"targetAmount": 4, "gift": {{"giftClasses": [{}]}}}},
                {{"targetAmount": 10, "gift": {{"giftClasses": [{}, {}]}}}},
                {{"targetAmount": 5, "gift": {{"giftClasses": [{}]}}}}]}},
            {{"eventTypeString": "blank", "startDateString": "2026-01-07", "eventDurationDays": 1, "eventSteps": []}},
            {{"eventTypeString": "threeStars", "startDateString": "2026-01-08", "eventDurationDays": 2, "eventSteps": [
                {{"targetAmount": 1, "gift": {{"giftClasses": [{}]}}}}]}}]}})",
        Gift(GiftType::Coin, 15), Gift(GiftType::GamePlayBooster_Fireball, 1), Gift(GiftType::Coin, 100),
        Gift(GiftType::GamePlayBooster_Fireball, 2), Gift(GiftType::UnlimitedLife, 30), Gift(GiftType::Coin, 10));
}

class DailyEventScreens : public FeatureTest {
protected:
    // This is the live controller: tests also write to PlayerData through it, to start in the
    // middle of an event.
    static NewDailyEventController& Model() { return *NewDailyEventManager::Instance->DailyEventController; }
    // Returned by value, so a wallet kept from before a claim does not change with it and can be
    // compared afterwards.
    static economy::GiftsStored Wallet() { return economy::GiftManager::Instance->ActualUserGifts(); }
    static Ref<NewDailyEventProgressBar> Bar() {
        for (NewDailyEventProgressBar* bar : Scenes::FindAll<NewDailyEventProgressBar>()) return bar;
        return nullptr;
    }
    template <class T>
    static int CountOf() {
        return static_cast<int>(Scenes::FindAll<T>().size());
    }
    std::string Top() {
        const Json popups = State()["popups"];
        return popups.Size() > 0 ? popups.Items().back().AsString() : "";
    }

    /// From a level's end, through its popups and the map's steps, until `popup` shows on the map.
    void UntilOnMap(const std::string& popup) {
        for (int steps = 0; steps < 80; ++steps) {
            Do("until ready 60");
            const Json state = State();
            const std::string top = Top();
            // The wanted popup is looked for before PassOther can close whatever is on top.
            if (state["scene"] == Json("Map") && top == popup) return;
            if (state["scene"] == Json("Map")) {
                PassOther(top);
                continue;
            }
            // Off the map, a pass taps at most one of these, and Rate4 is tried only when none of
            // them is there.
            if (!Try("tap Continue")["ok"].AsBool() && !Try("tap Claim")["ok"].AsBool() &&
                !Try("tap NoThanks")["ok"].AsBool()) {
                Try("tap Rate4");
            }
            Do("run 0.5");
        }
        // FAIL leaves this helper only; the test that called it runs on.
        FAIL() << "never reached " << popup << " on the map: " << State().ToString();
    }
    /// The other features' popups on the map.
    void PassOther(const std::string& top) {
        // The popups differ in their way out, Continue for some and Close for others. A name not
        // listed here just gets the half second of waiting.
        if (top == "Crown" || top == "PiggyInfo") Try("tap Continue");
        if (top == "PiggyPopup" || top == "Campaign" || top == "RewardedCampaign") Try("tap Close");
        Do("run 0.5");
    }
    /// To the end of the map's steps, which offers the next level.
    void UntilMenuPlay() {
        // The top popup is checked before each wait, so nothing is tapped when MenuPlay is already
        // there.
        for (int steps = 0; steps < 40 && Top() != "MenuPlay"; ++steps) {
            Do("until ready 60");
            if (Top() != "MenuPlay") PassOther(Top());
        }
        ASSERT_EQ(Top(), "MenuPlay");
    }
    void PlayFromMenuPlay() { Do("until button Play; tap Play; until scene game; until ready 60"); }
};

TEST_F(DailyEventScreens, AnEventIsIntroducedCollectedStepByStepClaimedLockedAndEnded) {
    Serve("dailyEventData", Schedule());
    UseLevel(25, RedLevel);
    UseLevel(26, LongLevel);
    UseLevel(27, RedLevel);
    Launch(24);
    Do("until button Play; tap Play; until scene Map; until ready 60");

    // The bar shows the goal, the first step and the time left, and opens the target popup.
    ASSERT_TRUE(Bar());
    EXPECT_EQ(Bar()->ProgressText(), "0/5");
    // 36 hours remain at the start. The time already played takes it just below that, so the text
    // is 1d 11h and not 1d 12h.
    EXPECT_TRUE(Do("until text \"1d 11h\" 3")["ok"].AsBool()) << "ends on the 7th at midnight";
    Do("tap OpenDailyEvent; until popup DailyEventTarget; until button Continue");
    EXPECT_EQ(Model().PlayerData.hasPopupViewed, 1) << "shown is viewed";
    EXPECT_TRUE(Do("until text \"RED BALLS\" 1")["ok"].AsBool());
    EXPECT_TRUE(Try("until text 30 1")["ok"].AsBool()) << "the big prize, in plain minutes";

    // Continue leads to the next level, whose red balls rise from the field as they count.
    Do("tap Continue; until popup MenuPlay");
    PlayFromMenuPlay();
    Do("shoot 0");
    EXPECT_TRUE(Drive().RunUntil([] { return CountOf<NewDailyEventGameInOut>() > 0; }, 5)) << "the reds show";
    Do("until status Win 30; run 5");
    // The win has stored all twelve, but no step is completed yet; that happens on the map.
    EXPECT_EQ(Model().PlayerData.currentProgress, 12);

    // On the map the gain flies into the bar and completes two steps, paid in one claim without the ad.
    const economy::GiftsStored before = Wallet();
    UntilOnMap("MiniGiftBoosters");
    // 12 less the first step's 5 and the second's 4 leaves 3 towards the third step's 10.
    EXPECT_EQ(Model().PlayerData.currentStep, 2);
    EXPECT_EQ(Model().PlayerData.currentProgress, 3);
    Do("until button Claim; tap Claim");
    UntilMenuPlay();
    // The 15 coins are the first step's gift and the fireball is the second's, each paid once.
    EXPECT_EQ(Wallet().coin, before.coin + 15);
    EXPECT_EQ(Wallet().gamePlayBoosterFireball, before.gamePlayBoosterFireball + 1);
    EXPECT_EQ(Bar()->ProgressText(), "3/10");
    EXPECT_EQ(Preferences::GetInt("NewDailyEventStep"), 2);

    // The rewards popup: two steps done, the third being worked on, the last locked.
    Do("until button Close; tap Close; run 1; tap OpenDailyEvent; until popup DailyEventRewards; run 1");
    const NewDailyEventPopup& rewards = *Scenes::FindAll<NewDailyEventPopup>().front();
    ASSERT_EQ(rewards.Rows().size(), 4u);
    std::string numbers;
    // Row 0 is the last step, so row 3 is the first. The buttons Step0 and Step1 tapped below are
    // counted from the top as well.
    for (const auto& row : rewards.Rows()) numbers += row->StepText();
    EXPECT_EQ(numbers, "4321") << "the last step is at the top";
    EXPECT_TRUE(rewards.Rows()[3]->IsCompletedShown());
    EXPECT_TRUE(rewards.Rows()[2]->IsCompletedShown());
    EXPECT_TRUE(rewards.Rows()[1]->IsCurrentShown());
    EXPECT_FALSE(rewards.Rows()[1]->IsLockShown());
    EXPECT_TRUE(rewards.Rows()[0]->IsLockShown());
    Do("key Escape; run 0.5");
    EXPECT_EQ(Top(), "DailyEventRewards") << "the back key is not its way out";
    Do("tap Step0; run 0.3");
    EXPECT_TRUE(NewDailyEventLockPopover::Instance->IsShowing()) << "a locked single gift says so";
    // Nothing is tapped here: the popover has to go away by itself within these three seconds.
    Do("run 3");
    EXPECT_FALSE(NewDailyEventLockPopover::Instance->IsShowing());
    Do("tap Step1; run 0.3");
    EXPECT_TRUE(NewDailyEventChestPopover::Instance->IsShowing()) << "the current step's two gifts";
    Do("run 4; tap Close; run 1");

    // A level that is quit drops what it collected.
    Do("tap Level26; until popup MenuPlay");
    PlayFromMenuPlay();
    Do("shoot 0; until ready 30");
    EXPECT_GT(Model().TempProgress, 0);
    Do("key Escape; run 1; tap Quit");
    // A second Quit is tapped if there is one; nothing depends on the result.
    Try("tap Quit");
    Do("until scene Map; until ready 60");
    EXPECT_EQ(Model().TempProgress, 0);
    // The stored 3 of 10 is untouched, because the quit attempt had only reached the temporary
    // count.
    EXPECT_EQ(Model().PlayerData.currentProgress, 3);
    EXPECT_EQ(Model().PlayerData.currentStep, 2);

    // The next win completes the last two steps; the ad doubles their claim, and the end shows.
    ASSERT_TRUE(Drive().RunUntil(store::AdsManager::IsRewardedVideoReady, 10));
    UntilMenuPlay();
    PlayFromMenuPlay();
    // Nine shots are all that LIMIT 0/9 allows, and the loop ends as soon as the status leaves
    // Playing.
    for (int shots = 0; shots < 9 && State()["status"] == Json("Playing"); ++shots) Do("autoplay 1; until ready 30");
    ASSERT_EQ(State()["status"].AsString(), "Win");
    UntilOnMap("MiniGiftBoosters");
    // Taken with the claim already on show, so the difference measured below is the ad's payment
    // alone.
    const economy::GiftsStored second = Wallet();
    EXPECT_TRUE(Model().IsCurrentEventCompleted());
    Do("run 1; tap WatchAd");
    ASSERT_TRUE(
        Drive().RunUntil([] { return claim::GiftSystemPopupClaimController::Instance->RewardedSuccess(); }, 40));
    Do("until popup DailyEventFinished 30; until button Continue");
    EXPECT_EQ(Wallet().coin, second.coin + 100) << "the ad pays the two steps once more";
    EXPECT_EQ(Wallet().gamePlayBoosterFireball, second.gamePlayBoosterFireball + 2);
    EXPECT_EQ(CountEvents("attribution", "RewardedShow_DailyEvent2X"), 1);
    Do("tap Continue");
    UntilMenuPlay();
    EXPECT_FALSE(ui::MapUIStaticObjects::Instance->PlaceOf(ui::MapButton::DailyEventBar).IsActiveSelf())
        << "a completed event leaves the map";
    const std::string last = Bar()->ProgressText();
    Bar()->SetUIWithTempData();
    EXPECT_EQ(Bar()->ProgressText(), last) << "past the last step there is nothing to draw";

    // A blank day hides it; the next goal starts afresh.
    Skip(2 * Day);
    Do("pause; resume; run 2");
    EXPECT_EQ(Model().CurrentEvent().EventType(), NewDailyEventTypesPlaceHolder::blank);
    EXPECT_FALSE(NewDailyEventManager::Instance->ObjectCanOpen());
    Skip(Day);
    Do("pause; resume; run 2");
    EXPECT_EQ(Model().CurrentEvent().EventType(), NewDailyEventTypesPlaceHolder::threeStars);
    EXPECT_EQ(Model().PlayerData.currentStep, 0) << "a new goal, a new start";
    EXPECT_TRUE(NewDailyEventManager::Instance->ObjectCanOpen());
    // Has the map's buttons drawn again, so that the bar takes up the new goal with its target of
    // 1.
    MapLinks::refreshButtons();
    Do("run 0.5");
    EXPECT_EQ(Bar()->ProgressText(), "0/1");
    EXPECT_EQ(State()["faults"].AsInt(), 0);
}

TEST_F(DailyEventScreens, TheContinuePopupShowsWhatGivingUpWouldLose) {
    Serve("dailyEventData", Schedule());
    std::string oneMove = LongLevel;
    // Only the number of moves changes. The one shot pops reds but leaves the blue row standing,
    // so the level fails with something collected.
    oneMove.replace(oneMove.find("LIMIT 0/9"), 9, "LIMIT 0/1");
    UseLevel(25, oneMove);
    Launch(24);
    Model().PlayerData.hasPopupViewed = 1;
    Do("until button Play; tap Play; until scene Map; until ready 60; tap Level25; until popup MenuPlay");
    PlayFromMenuPlay();
    // The offer of more moves comes first; declining it shows what giving up would cost.
    Do("shoot 0; until popup PlayOnWithLottery 30; until button Close; tap Close; until popup PlayOnPopup; run 1");
    // Read from the model instead of written as a fixed number; the popup then has to show this
    // same count.
    const int collected = Model().TempProgress;
    ASSERT_GT(collected, 0);
    EXPECT_TRUE(Try(fmt::format("until text x{} 2", collected))["ok"].AsBool()) << "the goal with its count";
    Do("tap Close");
    // How many popups follow is left open: up to five are closed, and the loop stops once the map
    // is reached.
    for (int taps = 0; taps < 5 && State()["scene"] != Json("Map"); ++taps) Do("until ready 30; tap Close; run 1");
    EXPECT_EQ(State()["scene"].AsString(), "Map");
    EXPECT_EQ(Model().TempProgress, 0) << "given up, it is lost";
    EXPECT_EQ(Model().PlayerData.currentProgress, 0);
}

/// The event's first popups, which no flow opens now: the goal with its bar, and the gifts of the steps done.
TEST_F(DailyEventScreens, TheOlderPopupsShowTheGoalWithItsBarAndTheGiftsOfTheStepsDone) {
    Serve("dailyEventData", Schedule());
    Launch(24);
    Do("until button Play; tap Play; until scene Map; until ready 60");
    RegisterOlderDailyEventPopups();
    ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::DailyEvent());
    Do("until popup DailyEvent; until ready");
    EXPECT_TRUE(Do("until text \"RED BALLS\" 1")["ok"].AsBool());
    EXPECT_TRUE(Do("until text 0/5 1")["ok"].AsBool());
    Do("tap Continue; run 1");
    EXPECT_EQ(Top(), "");

    // Two steps done: the claim lists the gifts of both, and its button pays nothing itself.
    Model().PlayerData.currentStep = 2;
    const economy::GiftsStored before = Wallet();
    // Static, so it is set before the popup opens. With currentStep at 2, two passed steps are the
    // first and the second: 15 coins and one fireball, hence two gifts and the text 15.
    DailyEventClaimPopup::passedSteps = 2;
    ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::DailyEventClaim());
    Do("until popup DailyEventClaim; until ready");
    auto* claim = ui::PopupReferenceHolderMap::DailyEventClaim()->Content<DailyEventClaimPopup>();
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->ShownGifts(), 2);
    EXPECT_TRUE(Do("until text 15 1")["ok"].AsBool());
    Do("tap Claim; run 1");
    EXPECT_EQ(Top(), "");
    EXPECT_EQ(Wallet().coin, before.coin);
}

// The parameter is the screen's size and the level number to launch with.
class DailyEventOnTheMap : public DailyEventScreens, public testing::WithParamInterface<std::tuple<Vec2i, int>> {};

TEST_P(DailyEventOnTheMap, ItsButtonAndTheOtherFeaturesLeaveEveryLevelButtonInSight) {
    // Set before Launch, so that the game starts at this size.
    options.size = std::get<0>(GetParam());
    Serve("dailyEventData", Schedule());
    Launch(std::get<1>(GetParam()));
    Do("until button Play; tap Play; until scene Map; until ready 60");
    // Closing the popups may let the map open another, so this repeats until none is left, ten
    // times at most. An open popup could keep the buttons behind it out of sight.
    for (int round = 0; round < 10 && !Top().empty(); ++round) {
        ui::PopupManager::Instance->CloseAllPopups();
        Do("run 1; until ready 60");
    }
    ASSERT_TRUE(Bar() && Bar()->Object().IsActive());

    std::vector<SeenButton> levels, features;
    for (SeenButton& button : Inspection::VisibleButtons()) {
        if (button.name.starts_with("Level")) levels.push_back(button);
        // Features are picked by their path, so a button under Features takes part whatever its
        // name is.
        if (button.path.find("/Features/") != std::string::npos) features.push_back(button);
    }
    // Without enough level buttons, or without the event's own button, the loops below could pass
    // while comparing nothing.
    ASSERT_GE(levels.size(), 8u);
    ASSERT_TRUE(std::ranges::any_of(features, [](const SeenButton& b) { return b.name == "OpenDailyEvent"; }));
    for (const SeenButton& feature : features) {
        for (const SeenButton& level : levels) {
            EXPECT_FALSE(feature.rect.Overlaps(level.rect)) << feature.path << " covers " << level.name;
        }
    }
}

// Nine runs for each TEST_P of the class: screens of 9:16, 3:4 and 3:7, each with three level
// numbers.
INSTANTIATE_TEST_SUITE_P(Screens, DailyEventOnTheMap,
                         testing::Combine(testing::Values(Vec2i{540, 960}, Vec2i{768, 1024}, Vec2i{450, 1050}),
                                          testing::Values(30, 44, 71)));

TEST_P(DailyEventOnTheMap, ItsRewardsOpenOnWholeSteps) {
    options.size = std::get<0>(GetParam());
    std::string steps;
    for (int step = 0; step < 8; ++step) {
        // The comma goes before every step but the first, which keeps the list valid JSON. The
        // steps give 10 to 17 coins.
        steps += fmt::format(R"({}{{"targetAmount": 5, "gift": {{"giftClasses": [{}]}}}})", step ? "," : "",
                             Gift(GiftType::Coin, 10 + step));
    }
    Serve("dailyEventData",
          fmt::format(R"({{"events": [{{"eventTypeString": "redColor", "startDateString": "2026-01-04",
        "eventDurationDays": 3, "eventSteps": [{}]}}]}})",
                      steps));
    Launch(std::get<1>(GetParam()));
    Do("until button Play; tap Play; until scene Map; until ready 60");
    ui::PopupManager::Instance->CloseAllPopups();
    Do("run 1");
    // Two of the eight steps are done, so the popup opens with finished steps on one side of the
    // current one and locked steps on the other.
    Model().PlayerData.currentStep = 2;
    ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::DailyEventRewards());
    Do("until popup DailyEventRewards; run 2");

    std::vector<float> heights;
    for (const SeenButton& button : Inspection::VisibleButtons()) {
        if (button.name.starts_with("Step")) heights.push_back(button.rect.Size().y);
    }
    // Taking the minimum and maximum needs a list that is not empty, and at least four steps have
    // to be in view.
    ASSERT_GE(heights.size(), 4u);
    // A step cut off by the list's edge would show less of its height than the others, so nearly
    // equal heights mean whole steps.
    EXPECT_LT(std::ranges::max(heights) - std::ranges::min(heights), 1.0f) << "a step is cut";
}

TEST_F(DailyEventScreens, TheCountdownReadsDaysHoursAndMinutes) {
    // The text shows the largest unit that is not zero and the one below it, with two digits
    // except for the days: 3 hours and 7 minutes read 03h 07m. Nothing left reads as minutes and
    // seconds.
    const std::pair<TimeSpan, std::string> cases[] = {
        {TimeSpan(2, 5, 0, 0), "2d 05h"},
        {TimeSpan(0, 3, 7, 0), "03h 07m"},
        {TimeSpan(0, 0, 4, 9), "04m 09s"},
        {TimeSpan(0, 0, 0, 0), "00m 00s"},
    };
    for (const auto& [span, text] : cases) EXPECT_EQ(DailyEventLooks::RemainingTimeText(span), text);
}

}  // namespace
}  // namespace glimmer::features
