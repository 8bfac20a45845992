/*
 * Starts the game against different answers of the remote config service and checks that it always
 * gets as far as the Play button. The first part runs one test body over a table of fetch outcomes
 * and compares the announcement, the log line and the time taken. The second part feeds in single
 * values, good and bad, and reads them back through the game variables and the life manager. Some
 * tests play an earlier run first, because fetched values and reported events have to carry over
 * to the next start.
 */
#include "economy/lives/life_manager.h"
#include "foundation/preferences/static_game_variables.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/time.h"
#include "services/config/fire_events.h"
#include "tests/support/game_test.h"

namespace glimmer::services {
namespace {

struct Outcome {
    const char* name;
    const char* setup;
    FetchStatus status;
    // Must appear in the log exactly once, which tells apart the outcomes that share the status
    // Failure.
    const char* logged;
    // Time at which Play is expected, give or take 3 seconds. Just the hanging fetch sets it, as
    // the game waits about 25 seconds before giving up.
    double seconds = 0;
};

class FetchOutcome : public GameTest, public testing::WithParamInterface<Outcome> {};

TEST_P(FetchOutcome, IsAnnouncedOnceAndThenPlayAppears) {
    const Outcome& expected = GetParam();
    std::vector<bool> announced;
    // Subscribed before the start, or an announcement made during loading would be missed.
    FireEvents::OnFetchCompletedStatic.Subscribe(this, [&](bool isSuccessful) { announced.push_back(isSuccessful); });
    Do(expected.setup);
    // The limit of 40 has to stay above the 25 seconds of the hanging fetch.
    Do("start; until button Play 40");

    EXPECT_NEAR(Time::Unscaled(), expected.seconds, 3);
    EXPECT_EQ(announced, std::vector{expected.status == FetchStatus::Success});
    // A pending fetch is announced as unsuccessful like a failed one, but it is the one outcome
    // that leaves this flag unset.
    EXPECT_EQ(FireEvents::Instance->isFetchCompleted, expected.status != FetchStatus::Pending);
    EXPECT_EQ(Logged(expected.logged), 1);
    // The comparison gives 1 or 0, so First_Launch is expected once after a success and not at all
    // otherwise.
    EXPECT_EQ(CountEvents("analytics", "First_Launch"), expected.status == FetchStatus::Success);
}

INSTANTIATE_TEST_SUITE_P(
    RemoteConfig, FetchOutcome,
    testing::Values(Outcome{"Success", "service config ok", FetchStatus::Success, "Remote data loaded and ready"},
                    Outcome{"Failure", "service config fail", FetchStatus::Failure, "Fetch failed for unknown reason"},
                    Outcome{"Garbage", "service config garbage", FetchStatus::Failure, "remote fetch is failed"},
                    Outcome{"Throttled", "service config throttle", FetchStatus::Failure, "Fetch throttled until"},
                    Outcome{"Pending", "service config pending", FetchStatus::Pending, "Fetch call still pending"},
                    Outcome{"NoNetwork", "network off", FetchStatus::Failure, "skip remote config fetch"},
                    Outcome{"Hanging", "service config hang", FetchStatus::Failure, "fetch timed out", 25}),
    [](const auto& info) { return info.param.name; });

using RemoteValues = GameTest;

TEST_F(RemoteValues, ABadValueSpoilsNoOther) {
    // Mixes broken JSON, words in place of numbers and a zero with one usable number, to show that
    // each value is judged by itself.
    options.game.standIns.remoteConfig = Json::Object({{"gameEconomy", "{"},
                                                       {"InterstitialSendLevelEvent", "[oops"},
                                                       {"ActivateFacebookEvents", "perhaps"},
                                                       {"UACustomEvents", "7"},
                                                       {"IsSegmentationApplicable", "True"},
                                                       {"LifeRefillMinutes", "0"},
                                                       {"CrownOpeningLevel", "abc"},
                                                       {"PiggyOpeningLevel", " 42 "}});
    Do("start; until button Play");

    EXPECT_FALSE(FireEvents::IsSegmentationApplicable);
    // A refill time of 0 is not taken over: the 15 minutes stay in force, and 15 * 60 gives 900
    // seconds.
    EXPECT_EQ(economy::LifeManager::Instance->lifeRegenerationIntervalSec, 900);
    EXPECT_EQ(StaticGameVariables::LifeRefillMinutes(), 15);
    EXPECT_EQ(StaticGameVariables::CrownOpeningLevel(), 18);
    // Spaces around a number do no harm, so this value is used.
    EXPECT_EQ(StaticGameVariables::PiggyOpeningLevel(), 42);
    EXPECT_TRUE(FireEvents::Instance->CheckLevelForLevelCompleteEvent(10));
}

TEST_F(RemoteValues, StayInForceWhenALaterFetchFails) {
    options.game.standIns.remoteConfig = Json::Object({{"LifeRefillMinutes", "20"}});
    EarlierRun("start; until button Play");
    Do("network off; start; until button Play");
    // The 20 minutes fetched by the earlier run still hold without a network: 20 * 60 = 1200
    // seconds.
    EXPECT_EQ(economy::LifeManager::Instance->lifeRegenerationIntervalSec, 1200);
}

TEST_F(RemoteValues, AScheduledLevelOrDayIsReportedOnce) {
    options.game.standIns.remoteConfig =
        Json::Object({{"InterstitialSendLevelEvent", R"({"LevelsToSendLevelCompleteEvent": [2, 5]})"}});
    EarlierRun("start; run 5");
    // One hour past the full seven days, so that the second start clearly falls on day 7.
    options.now += std::chrono::days(7) + std::chrono::hours(1);
    Do("start; run 5");
    StaticPlayerPref::SetLastOpenedLevel(2);
    // Level 2 is on the list but is already the last opened level, so it is not reported. Level 5
    // is completed twice and reported once. Level 10 is not on the fetched list, which replaces
    // the built-in one.
    for (const int level : {2, 5, 5, 10}) FireEvents::Instance->CheckLevelForLevelCompleteEvent(level);

    EXPECT_EQ(CountEvents("analytics", "Level2Complete") + CountEvents("analytics", "Level10Complete"), 0);
    EXPECT_EQ(CountEvents("analytics", "Level5Complete"), 1);
    EXPECT_EQ(CountEvents("analytics", "Day7Complete"), 1);
}

}  // namespace
}  // namespace glimmer::services
