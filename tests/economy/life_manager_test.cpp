/*
 * Tests the life countdown against a clock the test controls. Leave writes the state of a closed
 * game, Launch makes the manager catch up from it, and RunFor or a jump of the clock lets further
 * time pass. A refill takes 900 seconds unless a test changes that, and 5 lives is the normal
 * maximum.
 */
#include "features/reward_map/reward_map_manager.h"
#include "platform/storage/preferences.h"
#include "tests/economy/economy_test.h"

namespace glimmer::economy {
namespace {

using Key = PlayerPrefsEnums;

class LifeManagerTest : public EconomyTest {
protected:
    static LifeManager& Lives() { return *LifeManager::Instance; }
    static double SecondsToNextLife() { return (Lives().NextLifeDateTime() - DateTime::UtcNow()).TotalSeconds(); }

    // Must come before Launch. secondsCounted is the part of the current interval already served,
    // and a negative secondsAgo puts the exit in the future.
    static void Leave(int lives, int secondsCounted, int secondsAgo) {
        Store(Key::Lifes, lives);
        Preferences::SetInt("SingleRegenerationTimeSpan", secondsCounted);
        StoreTime(Key::ExitDateTime, -secondsAgo);
    }
};

struct Absence {
    int lives, secondsCounted, secondsAgo;
    int livesAfter, nextLifeIn;
};

class LifeCatchUpTest : public LifeManagerTest, public testing::WithParamInterface<Absence> {};

TEST_P(LifeCatchUpTest, CountsTheTimeAway) {
    Leave(GetParam().lives, GetParam().secondsCounted, GetParam().secondsAgo);
    Launch();
    EXPECT_EQ(LifeManager::SingleLifeCount(), GetParam().livesAfter);
    EXPECT_NEAR(SecondsToNextLife(), GetParam().nextLifeIn, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Lives, LifeCatchUpTest,
                         testing::Values(Absence{2, 600, 1000, 3, 200}, Absence{0, 0, 36'000, 5, 0},
                                         Absence{1, 600, -86'400, 1, 900}, Absence{7, 0, 10, 5, 0}));

TEST_F(LifeManagerTest, ANewPlayerStartsFullAndThePassRaisesTheMaximum) {
    Store(Key::BattlePassBought, 1);
    Launch();
    EXPECT_EQ(Stored(Key::Lifes), 8);
}

TEST_F(LifeManagerTest, AnUnreadableExitTimeCountsAsNowAndAZeroIntervalIsIgnored) {
    Leave(2, 600, 0);
    Store(Key::ExitDateTime, "yesterday");
    Store(Key::LifeRefillMinutes, 0);
    Launch();
    EXPECT_EQ(LifeManager::SingleLifeCount(), 2);
    // The default interval still applies: 900 less the 600 counted. Taking the stored zero at its
    // word would leave no interval to count.
    EXPECT_NEAR(SecondsToNextLife(), 300, 0.1);
}

TEST_F(LifeManagerTest, OnlyTheFirstSpendStartsTheCountdownAndNoneGoesBelowZero) {
    Launch();
    Lives().SpendLife();
    RunFor(10);
    // Six more spends meet only 4 lives. The countdown still runs from the first spend, 10 seconds
    // ago, hence 890.
    for (int i = 0; i < 6; ++i) Lives().SpendLife();
    EXPECT_EQ(LifeManager::SingleLifeCount(), 0);
    EXPECT_NEAR(SecondsToNextLife(), 890, 0.1);
}

TEST_F(LifeManagerTest, TheRewardMapCostsNoLife) {
    Launch();
    features::RewardMapManager::Instance()->OnRewardMap = true;
    Lives().SpendLife();
    EXPECT_EQ(LifeManager::SingleLifeCount(), 5);
}

TEST_F(LifeManagerTest, ALateCountdownGivesEveryLifeThatIsDue) {
    Leave(0, 0, 0);
    Launch();
    // The jump goes past several refills at once: about 2903 seconds hold three lives and 203
    // seconds more, leaving 697 to the next.
    clock.Advance(900 + 2000);
    RunFor(3);
    EXPECT_EQ(LifeManager::SingleLifeCount(), 3);
    EXPECT_NEAR(SecondsToNextLife(), 697, 1.5);
}

TEST_F(LifeManagerTest, ANewIntervalAppliesFromTheNextLife) {
    Leave(0, 895, 0);
    Launch();
    // The life under way has 5 seconds left and keeps its old interval; the 10 minutes show in the
    // countdown after it.
    Lives().SetRefillMinutes(10);
    ASSERT_TRUE(RunUntil([] { return LifeManager::SingleLifeCount() == 1; }, 7));
    EXPECT_NEAR(SecondsToNextLife(), 600, 1.5);
}

TEST_F(LifeManagerTest, ARefillDuringAFrozenDisplayKeepsTheLivesJustGranted) {
    Leave(0, 898, 0);
    Launch();
    // While the display is frozen, shown and actual counts differ. The refill due in 2 seconds
    // must build on the actual 2 lives, giving 3; starting from the shown 0 would lose the gift.
    Wallet().SetAutoUpdateEnabled(false);
    Wallet().AddGiftData(GiftType::SingleLife, 2);
    RunFor(4);
    Wallet().SetAutoUpdateEnabled(true);
    EXPECT_EQ(LifeManager::SingleLifeCount(), 3);
}

TEST_F(LifeManagerTest, UnlimitedTimeSilencesTheCountdownUntilItEnds) {
    Leave(2, 0, 0);
    Launch();
    Lives().AddMinutes(1);
    int ticks = 0, endings = 0;
    Lives().singleLifeCountOnCountdown.Subscribe(this, [&] { ++ticks; });
    Lives().lifeUnlimitedDeactive.Subscribe(this, [&] { ++endings; });

    // Stops 2 seconds short of the minute to see silence, then runs past its end to see one ending
    // and the ticks return.
    RunFor(58);
    EXPECT_TRUE(LifeManager::UnlimitedLifeActive());
    EXPECT_EQ(ticks, 0);
    RunFor(5);
    EXPECT_FALSE(LifeManager::UnlimitedLifeActive());
    EXPECT_EQ(endings, 1);
    EXPECT_GT(ticks, 0);
}

}  // namespace
}  // namespace glimmer::economy
