/*
 * Checks which event a schedule gives for a date, and how the controller counts, keeps and pays
 * progress for it, without going through the screens. A win is stood for by Offer followed by
 * KeepAttempt, and each StepUp then turns stored progress into at most one completed step. The
 * weekly schedule begins on a Monday and the test clock starts on a Monday at noon, which the
 * expected goals and remaining hours rest on.
 */
#include "features/daily_event/legacy/development_schedules.h"
#include "features/daily_event/new_daily_event_manager.h"
#include "features/reward_map/reward_map_manager.h"
#include "platform/storage/files.h"
#include "tests/features/feature_test.h"

namespace glimmer::features {
namespace {

using Goals = NewDailyEventTypesPlaceHolder;

/// Three steps of 10, which give 1, 2 and 4 coins.
std::string EventJson(std::string_view goal, std::string_view start, int days) {
    NewEvent event{
        .eventTypeString = std::string(goal), .startDateString = std::string(start), .eventDurationDays = days};
    // With 1, 2 and 4 coins, each set of steps has its own sum, so a total tells which steps were
    // paid.
    for (const int coins : {1, 2, 4}) event.eventSteps.push_back({10, {{{economy::GiftType::Coin, coins}}}});
    return ToJson(event);
}

std::string Schedule(std::initializer_list<std::string> events) {
    return R"({"events": [)" + Join(events, ",") + "]}";
}

/// A week from a Monday: three days, a day off, three days.
std::string Weekly() {
    return Schedule({EventJson("redColor", "2024-01-01", 3), EventJson("firstTry", "2024-01-05", 3)});
}

class DailyEvent : public FeatureTest {
protected:
    static NewDailyEventController& Rules() { return *NewDailyEventManager::Instance->DailyEventController; }
    static std::pair<int, int> StepAndProgress() {
        return {Rules().PlayerData.currentStep, Rules().PlayerData.currentProgress};
    }
    static void Win(int redBalls) {
        // Offer holds the balls for the attempt and KeepAttempt stores them. The result of Offer
        // is not checked, so a refused win simply adds nothing.
        NewDailyEventManager::Offer(Goals::redColor, redBalls);
        NewDailyEventManager::KeepAttempt();
    }
};

using DailySchedule = RuntimeTest;

TEST_F(DailySchedule, RepeatsWithItsGaps) {
    const auto schedule = DailyEventRemoteData::Parse(Weekly());
    // A date before the start gets the first event. After it the seven days repeat with their gap:
    // the 8th is the first day again, and two years later the fourth day is still blank.
    const std::pair<DateTime, const char*> cases[] = {
        {{2023, 6, 1}, "redColor"},     {{2024, 1, 3, 23, 59, 59}, "redColor"},
        {{2024, 1, 4}, "blank"},        {{2024, 1, 5}, "firstTry"},
        {{2024, 1, 8}, "redColor"},     {{2026, 1, 8, 12}, "blank"},
        {{2026, 1, 11, 23}, "firstTry"}};
    for (const auto& [time, goal] : cases)
        EXPECT_EQ(schedule.GetEventData(time).eventTypeString, goal) << time.ToString();
    // Of these dates only the one before the schedule's start logs this.
    EXPECT_EQ(Logged("first event start dat"), 1);
}

TEST_F(DailySchedule, OneThatCannotRunIsTheBlankOne) {
    // In order: blank text, JSON cut short, no events, an unknown goal, a length of zero, a length
    // far too long, and events out of date order.
    for (const std::string& text :
         {std::string(" "), std::string("{\"events\""), Schedule({}),
          Schedule({EventJson("moonBalls", "2024-01-01", 3)}), Schedule({EventJson("redColor", "2024-01-01", 0)}),
          Schedule({EventJson("redColor", "2024-01-01", INT32_MAX)}),
          Schedule({EventJson("redColor", "2024-02-01", 1), EventJson("firstTry", "2024-01-01", 1)})}) {
        EXPECT_EQ(ToJson(DailyEventRemoteData::Parse(text)), ToJson(DailyEventRemoteData::Blank())) << text;
    }

    const auto undated = FromJson<NewEvent>(EventJson("redColor", "soon", 3));
    // An unreadable date still leaves a start date, the day of the test's clock, so it is Validate
    // that reports the failure.
    EXPECT_EQ(undated.startDate, DateTime(2026, 1, 5));
    EXPECT_EQ(undated.Validate(), std::pair(false, std::string("Failed to parse \"soon\"")));
    EXPECT_TRUE(DailyEventRemoteData::Blank().events[0].Validate().first);
}

TEST_F(DailyEvent, OnlyTheGoalOfAWonWorldLevelCounts) {
    Serve("dailyEventData", Weekly());
    // Level 23 is still too early for the event; 24, reached below, is enough.
    Launch(23);
    EXPECT_FALSE(NewDailyEventManager::Offer(Goals::redColor, 1));
    Reach(24);
    EXPECT_FALSE(NewDailyEventManager::Offer(Goals::firstTry, 1));
    RewardMapManager::Instance()->OnRewardMap = true;
    EXPECT_FALSE(NewDailyEventManager::Offer(Goals::redColor, 1));
    RewardMapManager::Instance()->OnRewardMap = false;

    EXPECT_TRUE(NewDailyEventManager::Offer(Goals::redColor, 5));
    // The 5 dropped here must not come back with the next win: 3 is stored, not 8.
    NewDailyEventManager::DropAttempt();
    Win(3);
    EXPECT_EQ(Preferences::GetInt("NewDailyEventProgress"), 3);
    EXPECT_EQ(Rules().TempLocalData.currentProgress, 0) << "the map has yet to show it";
    // From Monday noon to the end of Wednesday is 60 hours.
    EXPECT_NEAR(Rules().RemainingTime().TotalHours(), 60, 0.01);
}

TEST_F(DailyEvent, StepsCarryTheExcessAndTheLastStartsNoOther) {
    Serve("dailyEventData", Weekly());
    Launch(24);
    Win(25);
    // 25 pays for two steps, leaving 15 and then 5. The third call finds 5 of 10 and changes
    // nothing.
    for (const auto expected : {std::pair(1, 15), {2, 5}, {2, 5}}) {
        Rules().StepUp();
        EXPECT_EQ(StepAndProgress(), expected);
    }
    EXPECT_EQ(Sent("Events").size(), 4);
    // The first two steps give 1 and 2 coins, which are merged into one gift of 3.
    EXPECT_EQ(Rules().PassedStepsGifts(2).giftClasses.at(0).amount, 3);
    EXPECT_THROW(Rules().PassedStepsGifts(-1), std::out_of_range);

    // 5 and 9 make 14. The last step takes 10, and the other 4 are dropped because no step
    // follows.
    Win(9);
    Rules().StepUp();
    EXPECT_EQ(StepAndProgress(), std::pair(3, 0));
    // Sent gives what has come in since it was last read, so the four events above are not counted
    // again.
    const auto sent = Sent("Events");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0]["ParameterEventStage"].AsInt(), 2);
    EXPECT_FALSE(NewDailyEventManager::Instance->ObjectCanOpen());
    EXPECT_FALSE(NewDailyEventManager::Offer(Goals::redColor, 1));
}

TEST_F(DailyEvent, ProgressLastsUntilTheGoalChanges) {
    Serve("dailyEventData", Weekly());
    Launch(24);
    Win(7);
    // Tuesday still belongs to the same event; the three days skipped next lead to Friday, when
    // firstTry runs.
    Skip(Day);
    Do("run 2");
    EXPECT_EQ(StepAndProgress(), std::pair(0, 7));
    Skip(3 * Day);
    Do("pause; resume; run 2");
    EXPECT_EQ(Rules().PlayerData.currentEvent, "firstTry");
    EXPECT_EQ(Preferences::GetInt("NewDailyEventProgress"), 0);
}

TEST_F(DailyEvent, AStartWithTheClockAWeekAheadCostsThisWeeksEventNothing) {
    Serve("dailyEventData", Schedule({EventJson("redColor", "2026-01-05", 7), EventJson("firstTry", "2026-01-12", 7)}));
    // Each run starts the game anew on what the run before it stored.
    EarlierRun([this] {
        Launch(24);
        // 15 less the first step's 10 leaves one step done and 5 beyond it, the state the last run
        // has to find again.
        Win(15);
        Rules().StepUp();
        Rules().SaveData(Rules().PlayerData);
    });
    EarlierRun([this] {
        Do(fmt::format("clock {}; set lastOpenedLevel int 24; set OpenLevel int 25", 7 * Day));
        Launch(24);
        EXPECT_EQ(Rules().PlayerData.currentEvent, "firstTry");
        EXPECT_EQ(StepAndProgress(), std::pair(0, 0));
        NewDailyEventManager::Offer(Goals::firstTry, 4);
        NewDailyEventManager::KeepAttempt();
    });

    // Back on this week's event, with the step it had paid and the progress beyond it.
    Launch(24);
    EXPECT_EQ(Rules().PlayerData.currentEvent, "redColor");
    EXPECT_EQ(StepAndProgress(), std::pair(1, 5));
    Win(5);
    EXPECT_EQ(Preferences::GetInt("NewDailyEventProgress"), 10);

    // And next week's, when its week comes, has what it was given then.
    Skip(7 * Day);
    Do("pause; resume; run 2");
    EXPECT_EQ(Rules().PlayerData.currentEvent, "firstTry");
    EXPECT_EQ(StepAndProgress(), std::pair(0, 4));
}

TEST_F(DailyEvent, AFailedFetchHidesItAndLeavesTheStoredProgress) {
    Do("set NewDailyEventProgress int 7; set NewDailyEventType text redColor; service config fail");
    Launch(24);
    EXPECT_FALSE(NewDailyEventManager::Instance->ObjectCanOpen());
    // No event is running, so the win is not counted, and neither it nor the pause may write over
    // the stored 7.
    Win(3);
    Do("pause");
    EXPECT_EQ(Preferences::GetInt("NewDailyEventProgress"), 7);
    EXPECT_EQ(Preferences::GetString("NewDailyEventType"), "redColor");
}

TEST_F(DailyEvent, ALocalOneEventScheduleNeverEnds) {
    Launch(24);
    // The file is written before Initialize, so that the new component finds this schedule.
    Files::Write(NewDailyEventDataLocal::File(), Schedule({EventJson("threeStars", "2026-01-01", 2)}));
    NewObject().Add<NewDailyEventDataLocal>().Initialize(*NewDailyEventManager::Instance);
    EXPECT_EQ(Rules().CurrentEvent().EventType(), Goals::threeStars);
    // The two days repeat back to back from the 1st, so the present round began at midnight on the
    // 5th and has 36 hours left at noon.
    EXPECT_NEAR(Rules().RemainingTime().TotalHours(), 36, 0.01);
}

}  // namespace
}  // namespace glimmer::features
