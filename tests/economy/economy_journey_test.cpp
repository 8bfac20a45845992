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
        return fmt::format("set {} text {}; ", key, std::chrono::system_clock::to_time_t(options.now) + seconds);
    }
    /// A player who has just spent the last life.
    std::string WithoutLives() const {
        return SetTime("ExitDateTime", 0) + "set Lifes int 0; set SingleRegenerationTimeSpan int 0; ";
    }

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
    Do(WithoutLives() + "set LifeRefillMinutes int 1; start; run 57");
    EXPECT_EQ(Lives(), 0);
    Do("run 5");
    EXPECT_EQ(Lives(), 1);
    Do("pause; clock 150; resume; run 3");
    EXPECT_EQ(Lives(), 3);
}

TEST_F(EconomyJourney, LivesRefillBetweenRunsEvenIfClosedFromTheBackground) {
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
    EXPECT_NEAR(LifeManager::Instance->RemainingUnlimitedTime().TotalSeconds(), 3 * Hour, 10);
    EXPECT_EQ(Logged("CHEATER!"), 1);
}

TEST_F(EconomyJourney, SettingTheClockBackWhileMinimisedGainsNothing) {
    Do(WithoutLives() + SetTime("UnlimitedTimeEndDate", 3 * Hour) + "start; run 2");
    Do(fmt::format("pause; clock {}; resume; run 3", -Day));
    EXPECT_EQ(Lives(), 0);
    EXPECT_NEAR(LifeManager::Instance->RemainingUnlimitedTime().TotalSeconds(), 3 * Hour, 10);
}

TEST_F(EconomyJourney, ANewerRemoteEconomySurvivesAnOfflineRestart) {
    ServeEconomy(1, 7);
    EarlierRun("start; until log \"economy initialized\"");
    options.offline = true;
    Do("start; run 1");
    EXPECT_EQ(GameEconomyInitializer::Current().LifeFillCost, 7);
}

TEST_F(EconomyJourney, OnlyANewerRemoteEconomyIsTaken) {
    ServeEconomy(1, 7);
    EarlierRun("start; until log \"economy initialized\"");
    ServeEconomy(1, 9);
    Do("start; until log \"economy initialized\"");
    EXPECT_EQ(GameEconomyInitializer::Current().LifeFillCost, 7);
}

}  // namespace
}  // namespace glimmer::economy
