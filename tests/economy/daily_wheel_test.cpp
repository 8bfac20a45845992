/*
 * Spins the daily prize wheel on the map and checks what it pays, how free and advert spins are
 * counted, and when a new day opens it again. Most tests give all sectors the same prize, so the
 * payout is known wherever the wheel stops; one test listens to the wheel itself and compares the
 * reported index with the cell on top. Stored claim times and counters must be set before the game
 * starts, because they stand for an earlier session.
 */
#include <set>

#include "economy/wheel/daily_rewards.h"
#include "economy/wheel/prize_wheel.h"
#include "tests/economy/map_gifts_test.h"

namespace glimmer::economy {
namespace {

const GiftClass Coins{GiftType::Coin, 40};

class DailyWheel : public MapGiftsTest {
protected:
    DailyWheel() { options.skipDailyWheel = false; }

    // Starts at level 5, the lowest at which these tests see the wheel, and swaps the prizes
    // before the map is visited. It counts as the first map visit, which matters to the test that
    // counts visits.
    void OpenWheelOf(const GiftClass& prize) {
        Start(5);
        GameEconomyInitializer::Instance->gameEconomy.luckyWheelGifts.assign(PrizeWheel::SectorCount, prize);
        VisitMap();
        ASSERT_EQ(Popups(), R"(["DailyReward"])");
    }
};

TEST_F(DailyWheel, GivesOneFreeSpinAndOneForAnAd) {
    OpenWheelOf(Coins);
    // Escape is pressed before and during the spin, and neither press may close the wheel or cut
    // the turn short. The second Spin tap must fail while it turns.
    Do("key Escape; tap Spin; run 1; key Escape");
    EXPECT_FALSE(Try("tap Spin")["ok"].AsBool());
    Do("until button Claim; until ready; tap Claim; until button NoThanks; until ready");
    ExpectPaid({{Coins}});

    Do("tap WatchAd; until button Claim 60; until ready; tap WatchAd; until button Continue 60; until ready");
    // Three times the prize in total: 40 from the free spin, then 80 from the advert spin, whose
    // prize a second video doubles.
    ExpectPaid({{Coins}}, 3);
    EXPECT_EQ(DailyRewards::FreeDailyRewardCounter(), 1);
    EXPECT_EQ(DailyRewards::AdsDailyRewardCounter(), 1);
    EXPECT_EQ(CountEvents("attribution", "RewardedShow_DailyRewardCoin2X"), 1);
    Do("tap Continue; run 1; until ready; tap DailyReward; until button Continue; until ready; tap Continue");
    ExpectMapTakesInput();
}

TEST_F(DailyWheel, WhileItTurnsThePlayerHasNothingToAnswer) {
    OpenWheelOf(Coins);
    Do("tap Spin; until ready");
    EXPECT_EQ(Popups(), R"(["DailyReward","MiniGiftStar"])");
}

TEST_F(DailyWheel, ThePrizeIsTheGiftUnderThePointer) {
    OpenWheelOf(Coins);
    PrizeWheel& wheel = *Scenes::FindAll<PrizeWheel>().at(0);
    // Drops the listeners already attached, so the repeated spins reach the handler below and
    // nothing else.
    wheel.Stopped.Clear();
    std::set<int> won;
    wheel.Stopped.Subscribe(this, [&](int index) {
        const auto cells = wheel.Object().Find("Circle")->Children();
        // The pointer is at the top, so the cell with the greatest height is the one it shows.
        const auto top =
            std::ranges::max_element(cells, {}, [](const SceneObject* cell) { return cell->Position().y; });
        EXPECT_EQ(top - cells.begin(), index);
        won.insert(index);
    });
    // Stops are random, so spinning goes on until each sector has come up, with 60 turns as the
    // bound. The 4.1 seconds let a turn finish.
    for (int spin = 0; spin < 60 && won.size() < PrizeWheel::SectorCount; ++spin) {
        wheel.Spin();
        Do("run 4.1");
    }
    EXPECT_EQ(won.size(), PrizeWheel::SectorCount);
}

TEST_F(DailyWheel, ALeftClaimIsKeptAndANewDayIsNoticedAtEveryFifthVisit) {
    const GiftClass fireball{GiftType::GamePlayBooster_Fireball, 2};
    OpenWheelOf(fireball);
    Do("tap Spin; until button Claim; until ready");
    // A booster prize offers no doubling video, unlike coins.
    EXPECT_FALSE(Try("tap WatchAd")["ok"].AsBool());
    Do("tap Claim; run 0.6; clock 50000");
    // Visits 2 to 5 stay quiet although the clock has passed into a new day; the sixth visit, five
    // after the first, opens the wheel.
    for (int visit = 2; visit <= 5; ++visit) {
        VisitMap();
        EXPECT_EQ(Popups(), "[]") << visit;
    }
    ExpectPaid({{fireball}});
    VisitMap();
    Do("until button Spin");
}

TEST_F(DailyWheel, OpensAgainOnTheNextDaysFirstVisit) {
    // The claim is dated a minute before midnight, so the change of calendar day reopens the
    // wheel, without a full 24 hours having to pass.
    Do("set LastRewardTime text 2026-01-04T23:59:00.0000000Z; set TakenFreeReward int 1; set TakenAdsReward int 1");
    OpenWheelOf(Coins);
    Do("until button Spin");
    EXPECT_EQ(DailyRewards::AdsDailyRewardCounter(), 0);
}

TEST_F(DailyWheel, AClaimDatedByAClockThatWasAheadKeepsNoDayBack) {
    // Spun with the clock a week ahead, and the clock put right.
    Do("set LastRewardTime text 2026-01-12T12:00:00.0000000Z; set TakenFreeReward int 1; set TakenAdsReward int 1");
    OpenWheelOf(Coins);
    Do("until button Spin");
    EXPECT_EQ(DailyRewards::FreeDailyRewardCounter(), 0);
}

TEST_F(DailyWheel, AFailedCreditClosesItAndUsesNoSpin) {
    // A negative prize of this size cannot be credited to the purse. The spin must then stay
    // unused and the wheel must get out of the way.
    OpenWheelOf({GiftType::Coin, -1'000'000});
    Do("tap Spin; run 6");
    ExpectPaid({});
    EXPECT_EQ(DailyRewards::FreeDailyRewardCounter(), 0);
    ExpectMapTakesInput();
}

TEST_F(DailyWheel, StaysAwayBeforeItsLevel) {
    Start(4);
    VisitMap();
    EXPECT_FALSE(Try("tap DailyReward")["ok"].AsBool());
    ExpectMapTakesInput();
}

}  // namespace
}  // namespace glimmer::economy
