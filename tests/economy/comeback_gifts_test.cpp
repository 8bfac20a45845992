/*
 * Plays the gifts a returning player is offered on the map: one for days away, one for an old
 * cloud file and one for an app update. Each journey test starts the game, creates the condition,
 * opens the map, claims through the popups and compares what was paid with the sets in the
 * economy. A repeated map visit then shows that a claimed gift does not come back.
 */
#include "economy/comeback/welcome_back_gifts_manager.h"
#include "tests/economy/map_gifts_test.h"

namespace glimmer::economy {
namespace {

class ComebackGifts : public MapGiftsTest {
protected:
    static WelcomeBackGiftsManager& Welcome() { return *WelcomeBackGiftsManager::Instance; }

    // The extra 60 seconds put the return just past the whole-day mark: 4 days become 345660
    // seconds, so the day count is not decided by a borderline second.
    void StayAway(int days) { Do(fmt::format("pause; clock {}; resume; run 1; until ready", days * 86400 + 60)); }
    // Call it once a gift has been claimed; it waits for the reward popup that follows and takes
    // that one too.
    void ConfirmReward() { Do("until popup MiniGiftBoosters; until ready; key Escape; tap Claim"); }
};

TEST_F(ComebackGifts, TheSetGrowsWithTheAbsence) {
    Start(1);
    // Sets change at 3, 6 or fewer, and 7 days: days 3 and 4 give set 1, day 6 gives set 2, and
    // from day 7 on the number stays 3, even at 400.
    for (const auto [days, set] : {std::pair{1, 0}, {2, 0}, {3, 1}, {4, 1}, {6, 2}, {7, 3}, {400, 3}}) {
        Welcome().returnDay = days;
        EXPECT_EQ(Welcome().GiftSetNumber(), set) << days;
    }
}

TEST_F(ComebackGifts, WelcomeBackIsClaimedByTheBackKeyAndOnlyOnceADay) {
    Start(1);
    StayAway(4);
    VisitMap();
    ASSERT_EQ(Popups(), R"(["WelcomeBack"])");
    Do("key Escape; key Escape");
    ConfirmReward();
    Do("run 8");
    ExpectPaid(Economy().welcomeBackGifts[1]);
    EXPECT_EQ(LastEvent("analytics", "WelcomeBackGift")["ParameterLastSessionPeriod"], 4);
    ExpectMapTakesInput();
    VisitMap();
    EXPECT_EQ(Popups(), "[]");
}

TEST_F(ComebackGifts, AnOldCloudFileEarnsTheCloudSetOnce) {
    Start(1);
    // Nine days is one short of the limit and offers nothing; ten days, below, is enough.
    Welcome().CheckPlayfabFileModified(DateTime::UtcNow().AddDays(-9));
    VisitMap();
    EXPECT_EQ(Popups(), "[]");

    Welcome().CheckPlayfabFileModified(DateTime::UtcNow().AddDays(-10));
    VisitMap();
    Do("tap Claim");
    ConfirmReward();
    Do("run 0.6");
    // The same old file is reported again after the claim. The single set expected below shows
    // that it pays no second time.
    Welcome().CheckPlayfabFileModified(DateTime::UtcNow().AddDays(-10));
    VisitMap();
    ExpectPaid(Economy().welcomeBackGifts[4]);
    ExpectMapTakesInput();
}

TEST_F(ComebackGifts, TheUpdateGiftComesUntilItIsClaimed) {
    Do("set LastAppVersion text 0.0.1; set gameVersionUpdated int 1");
    Start(1);
    VisitMap();
    // Closing the update popup pays nothing and leaves the offer open, so the next visit can still
    // claim it.
    Do("until popup UpdateGift; key Escape; run 1");
    ExpectPaid({});

    VisitMap();
    Do("tap Claim");
    ConfirmReward();
    Do("run 8");
    ExpectPaid({Economy().updateGifts});
    EXPECT_EQ(LastEvent("analytics", "UpdateGift")["ParameterPreviousVersionName"], "0.0.1");
    ExpectMapTakesInput();
    VisitMap();
    EXPECT_EQ(Popups(), "[]");
}

// A purse too full to take a gift whole once refused it, and both popups closed with nothing paid; a count now stops
// at the top, and both gifts are taken.
TEST_F(ComebackGifts, AFullPurseStillTakesBothGiftsAndTheirCoinsStopAtTheTop) {
    // The purse starts 47 below the largest int, 2147483647, so a gift of more coins than that
    // would overflow a plain addition.
    Do("set Gems int 2147483600; set LastAppVersion text 0.0.1; set gameVersionUpdated int 1");
    Start(1);
    StayAway(4);
    VisitMap();
    Do("until popup UpdateGift; until ready; tap Claim");
    ConfirmReward();
    Do("run 8; until popup WelcomeBack; until ready; tap Claim");
    ConfirmReward();
    Do("run 8");
    EXPECT_EQ(Wallet().ActualUserGifts().coin, std::numeric_limits<int>::max());
    EXPECT_EQ(Wallet().DisplayedUserGifts(), Wallet().ActualUserGifts());
    EXPECT_FALSE(Do("get WelcomeBackGiftLastClaim")["value"].IsNull());
    EXPECT_GT(CountEvents("analytics", "UpdateGift"), 0);
    EXPECT_GT(CountEvents("analytics", "WelcomeBackGift"), 0);
    EXPECT_EQ(Logged("Invalid gift"), 0);
    ExpectMapTakesInput();
}

}  // namespace
}  // namespace glimmer::economy
