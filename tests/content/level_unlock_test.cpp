/*
 * Checks the weekly schedule that opens blocks of levels, by moving the clock, the time service
 * and the served configuration and then asking the manager how far a player may go. Served
 * schedules are put in place before StartAt. The default schedule gives 4635 levels at the
 * fixture's time, adds 20 a week and ends at 10,000.
 */
#include "content/unlock/level_unlock_manager2.h"
#include "platform/runtime/application.h"
#include "tests/content/content_test.h"

namespace glimmer::content {
namespace {

using namespace std::chrono;

class LevelUnlock : public ContentTest {
protected:
    /// A minute before the first week ends.
    LevelUnlock() { options.now = sys_days(2021y / April / 14) + 23h + 59min; }

    static LevelUnlockManager2& Unlock() { return *LevelUnlockManager2::Instance; }
    void Serve(const LevelUnlockConfig& config) {
        options.game.standIns.remoteConfig.Set("levelUnlockConfig", ToJson(config));
    }
    LevelUnlockConfig Stored() { return FromJson<LevelUnlockConfig>(Do("get levelUnlockConfig")["value"].AsString()); }
};

TEST_F(LevelUnlock, ABlockOpensEachThursdayAndNeverClosesAgain) {
    StartAt(0);
    EXPECT_EQ(Unlock().UnlockedLevel(), 4635);
    EXPECT_FALSE(Unlock().CanUnlockNewLevels());
    EXPECT_EQ(Unlock().NextUnlock(), DateTime(2021, 4, 15));

    // This stops half a second before midnight, where the check already says yes. One more second
    // crosses it, and UnlockLevels then adds the block: 4635 + 20 = 4655.
    Do(fmt::format("run {}", Unlock().NextUnlockRemainingTime().TotalSeconds() - 0.5));
    EXPECT_TRUE(Unlock().CanUnlockNewLevels());
    Do("run 1");
    Unlock().UnlockLevels(Stored());
    EXPECT_EQ(Do("get unlockedLevel")["value"], 4655);
    EXPECT_FALSE(Unlock().CanUnlockNewLevels() || Unlock().AreAllLevelsUnlocked());

    // This schedule starts with 10 levels, but what was opened stays open, and 22 April still
    // gives 4655 + 20 = 4675.
    Unlock().UnlockLevels({"01/01/2030 00:00", 10, 10'000, 20});
    EXPECT_EQ(Unlock().UnlockedLevel(), 4655);
    EXPECT_EQ(Unlock().TestUnlockedLevelCountFor("22/04/2021 00:00"), 4675);
    Unlock().PrintUnlockDateForLevel(4680);
    EXPECT_EQ(Logged("22/04/2021 00:00:00"), 1);
}

TEST_F(LevelUnlock, WeeksCountOnlyOnTheNetworkClock) {
    options.now = sys_days(2030y / January / 1);
    Do("service time fail");
    StartAt(0);
    EXPECT_EQ(Unlock().UnlockedLevel(), 4635);
    EXPECT_TRUE(Unlock().CanUnlockNewLevels());

    Do("service time ok; network off; run 11; network on; run 12");
    EXPECT_EQ(Unlock().UnlockedLevel(), 10'000);
    EXPECT_TRUE(Unlock().AreAllLevelsUnlocked());
}

TEST_F(LevelUnlock, CompletedLevelsAreNeverLocked) {
    StartAt(4700);
    // 4635 + 4 × 20 = 4715 is the first block end at or above 4700.
    EXPECT_EQ(Unlock().UnlockedLevel(), 4715);
    EXPECT_EQ(Unlock().GetUnlockedLevelFor(4715), 4715);
    EXPECT_EQ(Unlock().GetUnlockedLevelFor(9999), 9999);
}

TEST_F(LevelUnlock, ARemoteScheduleWithMoreLevelsIsTakenWhole) {
    const LevelUnlockConfig remote{"2021-03-31 12:00", 5000, 12'000, 50};
    Serve(remote);
    StartAt(0);
    EXPECT_EQ(Stored(), remote);
    // From noon on 31 March to the fixture's 14 April are two full weeks, so 5000 + 2 × 50 = 5100.
    EXPECT_EQ(Unlock().UnlockedLevel(), 5100);
}

class BadSchedule : public LevelUnlock, public testing::WithParamInterface<LevelUnlockConfig> {};

TEST_P(BadSchedule, IsNeitherTakenFromTheServerNorKeptOnTheDevice) {
    Serve(GetParam());
    Do(fmt::format("set currentAppVersion text {}", Application::Version()));
    // The record on the device is bad as well, so neither source may win and the default has to
    // come back.
    Do(R"(set levelUnlockConfig text {"initialLevelCount":0})");
    StartAt(0);
    EXPECT_EQ(Stored(), Unlock().defaultConfig);
    EXPECT_EQ(Unlock().UnlockedLevel(), 4635);
}

// The first has a readable date but no more levels than the default's 10,000; the second has more,
// but its date can't be read.
INSTANTIATE_TEST_SUITE_P(LevelUnlock, BadSchedule,
                         testing::Values(LevelUnlockConfig{"01/01/2020 00:00", 9000, 10'000, 50},
                                         LevelUnlockConfig{"soon", 9000, 12'000, 50, true}));

}  // namespace
}  // namespace glimmer::content
