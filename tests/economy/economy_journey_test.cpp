/*
 * Follows lives, unlimited time and the remote economy through whole runs of the game, with the
 * clock moved and services failing between or during them. A test seeds stored values, may play an
 * earlier run to leave a real save behind, shifts the clock or the time service, then starts again
 * and reads the result. EarlierRun leaves its stored state to the next start, while options.now
 * sets the time at which that start happens. The common rule is that a wrong device clock must
 * neither give nor take anything for good.
 */
#include <gmock/gmock.h>

#include "economy/comeback/welcome_back_gifts_manager.h"
#include "economy/config/game_economy_initializer.h"
#include "economy/lives/life_manager.h"
#include "foundation/data/versioned_data.h"
#include "tests/support/game_test.h"

namespace glimmer::economy {
namespace {

constexpr int Interval = 900, Hour = 3600, Day = 24 * Hour;

class EconomyJourney : public GameTest {
protected:
    int Lives() { return Do("get Lifes")["value"].AsInt(); }

    /// The command that stores a time this long after the start.
    std::string SetTime(std::string_view key, int seconds) const {
        // The time is stored as text holding Unix seconds. It is worked out from options.now at
        // the moment of the call, so a later shift of options.now does not move a time already
        // built.
        return fmt::format("set {} text {}; ", key, std::chrono::system_clock::to_time_t(options.now) + seconds);
    }
    /// A player who has just spent the last life.
    std::string WithoutLives() const {
        // With the exit at the start and no seconds counted towards a life, the first life is due
        // exactly one interval later.
        return SetTime("ExitDateTime", 0) + "set Lifes int 0; set SingleRegenerationTimeSpan int 0; ";
    }

    // Must be called before the run that is to read the value.
    void Serve(std::string_view key, std::string value) { options.game.standIns.remoteConfig.Set(key, value); }
    /// Serves the shipped economy with another price for lives.
    void ServeEconomy(int versionsAhead, int lifeFillCost) {
        auto economy = VersionedData<GameEconomy>::LoadFromResources("gameEconomy").value();
        economy.version += versionsAhead;
        economy.data.LifeFillCost = lifeFillCost;
        Serve("gameEconomy", ToJson(economy));
    }
};

TEST_F(EconomyJourney, LivesRefillWhileRunningAndWhileMinimised) {
    Serve("LifeRefillMinutes", "1");
    // With one-minute refills, 57 seconds give nothing and 62 give one life. The 150 seconds
    // minimised and 3 more make 215, which holds three whole minutes.
    Do(WithoutLives() + "set LifeRefillMinutes int 1; start; run 57");
    EXPECT_EQ(Lives(), 0);
    Do("run 5");
    EXPECT_EQ(Lives(), 1);
    Do("pause; clock 150; resume; run 3");
    EXPECT_EQ(Lives(), 3);
}

TEST_F(EconomyJourney, LivesRefillBetweenRunsEvenIfClosedFromTheBackground) {
    // The game is closed while in the background, 1350 seconds after the pause. Counting must
    // still cover the whole 2710 seconds since the start, which hold three intervals of 900;
    // counting from the closing alone would find just one.
    EarlierRun(WithoutLives() + fmt::format("start; run 2; pause; clock {}", 3 * Interval / 2));
    options.now += std::chrono::seconds(3 * Interval + 10);
    Do("start; run 1");
    EXPECT_EQ(Lives(), 3);
}

TEST_F(EconomyJourney, SettingTheClockBackBetweenRunsGainsAndLosesNothing) {
    EarlierRun(WithoutLives() + SetTime("UnlimitedTimeEndDate", 3 * Hour) + "start; run 2");
    options.now += std::chrono::seconds(-Day);
    Do("start; run 3");
    EXPECT_EQ(Lives(), 0);
    // The unlimited period keeps its 3 hours left. Comparing the stored end with the turned-back
    // clock would have made it 27.
    EXPECT_NEAR(LifeManager::Instance->RemainingUnlimitedTime().TotalSeconds(), 3 * Hour, 10);
    EXPECT_EQ(Logged("CHEATER!"), 1);
}

TEST_F(EconomyJourney, SettingTheClockBackWhileMinimisedGainsNothing) {
    Do(WithoutLives() + SetTime("UnlimitedTimeEndDate", 3 * Hour) + "start; run 2");
    // The same jump as between runs, but met on resume, where the running game has to notice it.
    Do(fmt::format("pause; clock {}; resume; run 3", -Day));
    EXPECT_EQ(Lives(), 0);
    EXPECT_NEAR(LifeManager::Instance->RemainingUnlimitedTime().TotalSeconds(), 3 * Hour, 10);
}

TEST_F(EconomyJourney, AStartADayBehindBeforeNetworkTimeAnswersTakesNothingAndGivesNothing) {
    EarlierRun(SetTime("ExitDateTime", 0) + SetTime("UnlimitedTimeEndDate", 4 * Hour) +
               "set Lifes int 1; set SingleRegenerationTimeSpan int 0; set lastOpenedLevel int 6; start; run 3");
    // The time service hangs, so this run has nothing but the device clock, a day behind, and
    // saves its state by it.
    EarlierRun(fmt::format("clock {}; service time hang; start; run 5", -Day));
    options.now += std::chrono::minutes(10);
    Do("start; until ready");
    EXPECT_EQ(Lives(), 1) << "no day passed";
    // Ten minutes have really passed since the first run: too few for a life at 900 seconds each,
    // and 600 seconds off the 4 hours.
    EXPECT_NEAR(LifeManager::Instance->RemainingUnlimitedTime().TotalSeconds(), 4 * Hour - 600, 60);
    Do("tap Play; until scene Map; until ready");
    // The jump from the wrong day back to the right one must not pass for a day's absence, which
    // would bring a welcome-back gift.
    EXPECT_EQ(WelcomeBackGiftsManager::Instance->returnDay, 0);
    EXPECT_THAT(State()["popups"].ToString(), testing::Not(testing::HasSubstr("WelcomeBack")));
}

TEST_F(EconomyJourney, UnlimitedLivesOutlastADeviceClockThatWasADayBehindUntilNetworkTimeAnswered) {
    EarlierRun(SetTime("ExitDateTime", 0) + SetTime("UnlimitedTimeEndDate", 4 * Hour) +
               "set Lifes int 1; set SingleRegenerationTimeSpan int 0; start; run 3");
    // The time server answers once the clock is right again, as a real one would have from the start.
    Do(fmt::format("clock {}; service time hang; start; until ready; run 3", -Day));
    // The log line marks the moment network time takes over. Checking earlier would read values
    // still based on the device clock.
    Do(fmt::format("clock {}; service time ok; pause; resume; until log \"IsUsingNetworkTime Changed to: True\"; run 2",
                   Day));
    EXPECT_NEAR(LifeManager::Instance->RemainingUnlimitedTime().TotalSeconds(), 4 * Hour, 60);
    EXPECT_EQ(Lives(), 1);
}

TEST_F(EconomyJourney, LivesGivenByADeviceClockADayAheadOfNetworkTimeAreTakenBack) {
    EarlierRun(SetTime("ExitDateTime", 0) + "set Lifes int 1; set SingleRegenerationTimeSpan int 0; start; run 3");
    Do(fmt::format("clock {}; service time hang; start; until ready; run 3", Day));
    // A day holds 96 intervals, so the device clock fills the lives to the maximum of 5. This is
    // the state the correction has to undo.
    ASSERT_EQ(Lives(), 5) << "as the device clock alone tells it";
    Do(fmt::format("clock {}; service time ok; pause; resume; until log \"IsUsingNetworkTime Changed to: True\"; run 2",
                   -Day));
    EXPECT_EQ(Lives(), 1);
    // Back at 1 life, the countdown has also lost only the seconds really played, about 10 of 900.
    EXPECT_NEAR((LifeManager::Instance->NextLifeDateTime() - DateTime::UtcNow()).TotalSeconds(), Interval - 10, 5);
}

TEST_F(EconomyJourney, LivesGivenByADeviceClockADayAheadAreTakenBackAtTheNextStartWithNetworkTime) {
    EarlierRun(SetTime("ExitDateTime", 0) + "set Lifes int 1; set SingleRegenerationTimeSpan int 0; start; run 3");
    EarlierRun(fmt::format("clock {}; service time hang; start; until ready; run 3", Day));
    // 930 seconds hold one interval, so the single life of the first run becomes 2.
    options.now += std::chrono::seconds(Interval + 30);
    Do("start; until log \"IsUsingNetworkTime Changed to: True\"; run 2");
    EXPECT_EQ(Lives(), 2) << "one interval passed, not a day";
}

TEST_F(EconomyJourney, ANewerRemoteEconomySurvivesAnOfflineRestart) {
    ServeEconomy(1, 7);
    EarlierRun("start; until log \"economy initialized\"");
    // Offline, the price of 7 can come from nowhere but the copy kept by the earlier run.
    options.offline = true;
    Do("start; run 1");
    EXPECT_EQ(GameEconomyInitializer::Current().LifeFillCost, 7);
}

TEST_F(EconomyJourney, OnlyANewerRemoteEconomyIsTaken) {
    ServeEconomy(1, 7);
    EarlierRun("start; until log \"economy initialized\"");
    // Same version as the copy already taken, with another price: an equal version is not newer,
    // so 7 stays.
    ServeEconomy(1, 9);
    Do("start; until log \"economy initialized\"");
    EXPECT_EQ(GameEconomyInitializer::Current().LifeFillCost, 7);
}

}  // namespace
}  // namespace glimmer::economy
