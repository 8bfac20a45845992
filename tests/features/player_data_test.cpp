/*
 * Checks the stored records behind the weekly and the monthly features, without launching either
 * feature. Each test sets the clock through SetNow, calls Fetch to load the record and roll its
 * period, changes the public fields and calls Save, then compares the fields with the preferences.
 * Fetch has to come before Save, as an unfetched record writes nothing. A week that ends is
 * renewed by Fetch itself, while an ended month is reported and kept until the feature clears it.
 */
#include "features/common/player_data.h"

#include "features/common/periods.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "platform/storage/preferences.h"
#include "platform/text/strings.h"
#include "tests/support/runtime_test.h"

namespace glimmer::features {
namespace {

DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0) {
    return {year, month, day, hour, minute, 0, DateTimeKind::Utc};
}

class PlayerRecord : public RuntimeTest {
protected:
    using enum PlayerPrefsEnums;

    static void SetNow(DateTime now) { DefaultDateTimeNowProvider::Instance().SetMockUtcNow(now); }

    // The enum values passed here decide which preference keys a record uses. The monthly record
    // has one more, for the claimed stages.
    PlayerDataWithProgress weekly{PiggyLevel, PiggyProgress, PiggyExpireTimeStamp, IsPiggyTutorialShown};
    PlayerDataWithProgressAndClaim monthly{battlePassLastOpenStage, battlePassKeyAmount, BattlePassExpireTimeStamp,
                                           IsBattlePassTutorialShown, ClaimedBattlePassStages};
};

TEST_F(PlayerRecord, PeriodsEndOnTheNextMondayAndTheNextFirst) {
    // 5 January 2026 is itself a Monday, so the result is strictly later than the date given. The
    // first of a month moves on in the same way, and December rolls into the next year.
    EXPECT_EQ(NextMonday(Utc(2026, 1, 5)), Utc(2026, 1, 12));
    EXPECT_EQ(NextMonday(Utc(2026, 1, 11, 23, 59)), Utc(2026, 1, 12));
    EXPECT_EQ(FirstOfNextMonth(Utc(2026, 1, 31, 23)), Utc(2026, 2, 1));
    EXPECT_EQ(FirstOfNextMonth(Utc(2026, 12, 1)), Utc(2027, 1, 1));

    // Days are rounded up: one day and three hours reads "2 days". Zero still counts as running,
    // and one second below it is over.
    EXPECT_EQ(CountdownText(TimeSpan(1, 3, 0, 0)), "2 days");
    EXPECT_EQ(CountdownText(TimeSpan(23, 5, 9)), "23:05:09");
    EXPECT_EQ(CountdownText(TimeSpan()), "00:00:00");
    EXPECT_EQ(CountdownText(-TimeSpan(0, 0, 1)), "Time is over");
}

TEST_F(PlayerRecord, ClaimTextsAreReadTolerantlyAndWrittenInOrder) {
    // Two lists of stage numbers stand on either side of the bar. With five stages, 0 to 4 are
    // valid, so 5, 7 and 99 are dropped, as are empty and unreadable parts; the rest is sorted,
    // and a third list is ignored. One record reads all the texts, so each read must replace the
    // last.
    const std::pair<const char*, const char*> cases[] = {
        {"0-1-2|0", "0-1-2|0"}, {"", "|"},       {"|3", "|3"},    {"2-x--0|", "0-2|"},
        {"1-5-99|4-7", "1|4"},  {"0-1", "0-1|"}, {"1|2|3", "1|2"}};
    for (const auto& [stored, written] : cases) {
        monthly.ReadParsedClaimData(stored, 5);
        EXPECT_EQ(monthly.ParseClaimDataToString(), written) << stored;
    }
}

TEST_F(PlayerRecord, NothingIsWrittenBeforeAFetch) {
    weekly.Save();
    monthly.Save();
    weekly.Fetch();
    EXPECT_TRUE(Preferences::Keys().empty());
}

TEST_F(PlayerRecord, TheWeekEndsAtItsInstantAndKeepsOnlyTheTutorial) {
    weekly.Fetch();
    weekly.Level = 2, weekly.Progress = 50, weekly.IsTutorialShown = true;
    weekly.Save();

    // One minute before the end the week still stands; at midnight itself it is over, and the next
    // one ends seven days later.
    SetNow(Utc(2026, 1, 11, 23, 59));
    weekly.Fetch();
    EXPECT_EQ(std::pair(weekly.Level, weekly.Progress), std::pair(2, 50));

    SetNow(Utc(2026, 1, 12));
    weekly.Fetch();
    EXPECT_EQ(std::pair(weekly.Level, weekly.Progress), std::pair(0, 0));
    EXPECT_TRUE(weekly.IsTutorialShown);
    EXPECT_EQ(weekly.ExpireTime, Utc(2026, 1, 19));
}

TEST_F(PlayerRecord, AnEndedMonthIsReportedAndStaysEndedUntilTheFeatureClearsIt) {
    EXPECT_FALSE(monthly.Fetch(3));
    monthly.Save();
    EXPECT_FALSE(monthly.Fetch(3)) << "a month that never began is not begun by a save";
    // ClearData is what begins the month; Fetch and Save before it don't.
    monthly.ClearData();
    monthly.Level = 2, monthly.Progress = 4;
    monthly.ClaimAll(true);
    monthly.Save();
    EXPECT_EQ(Preferences::GetString("ClaimedBattlePassStages"), "0-1-2|0-1-2");

    SetNow(Utc(2026, 2, 1));
    // The end is reported by one fetch only. A minute later the answer is false, yet the level and
    // claims are still there for the feature to wind up.
    EXPECT_TRUE(monthly.Fetch(3));
    SetNow(Utc(2026, 2, 1, 0, 1));
    EXPECT_FALSE(monthly.Fetch(3));
    EXPECT_EQ(monthly.Level, 2);
    EXPECT_TRUE(monthly.IsStageClaimed(2, false));
    EXPECT_EQ(monthly.ExpireTime, Utc(2026, 3, 1));

    // Saved as the game goes on and as it pauses, the old month is still the one stored.
    monthly.Progress = 5;
    monthly.Save();
    EXPECT_EQ(ReadStamp(BattlePassExpireTimeStamp), Utc(2026, 2, 1));
    EXPECT_FALSE(monthly.Fetch(3));
    EXPECT_EQ(std::pair(monthly.Level, monthly.Progress), std::pair(2, 5));

    monthly.FreshStart();
    EXPECT_EQ(Preferences::GetString("ClaimedBattlePassStages"), "|");
    // The default of -1 shows that a zero was really written and the key not just missing.
    EXPECT_EQ(Preferences::GetInt("battlePassKeyAmount", -1), 0);
    EXPECT_EQ(ReadStamp(BattlePassExpireTimeStamp), Utc(2026, 3, 1));
}

TEST_F(PlayerRecord, APeriodLeftIsKeptAsideAndAClockThatMayBeBehindStartsNoOther) {
    SetNow(Utc(2026, 1, 7));
    weekly.Fetch();
    weekly.Level = 2, weekly.Progress = 900;
    weekly.Save();
    weekly.FreshStart();
    EXPECT_EQ(weekly.TakePeriodChange(), PlayerData::PeriodChange::None) << "a clear within the week keeps nothing";
    EXPECT_EQ(Preferences::GetString("PiggyExpireTimeStampSetAside"), "");
    weekly.Level = 2, weekly.Progress = 900;
    weekly.Save();

    // One start with the clock a week ahead keeps this week aside, and stores the next at once.
    SetNow(Utc(2026, 1, 14));
    weekly.Fetch();
    EXPECT_EQ(std::pair(weekly.Level, weekly.Progress), std::pair(0, 0));
    // The text holds the end of the week left, its level, its progress and its claims. The weekly
    // record has no claims, hence the space at the end.
    EXPECT_EQ(Preferences::GetString("PiggyExpireTimeStampSetAside"), "1768176000 2 900 ");
    EXPECT_EQ(ReadStamp(PiggyExpireTimeStamp), Utc(2026, 1, 19));
    weekly.Progress = 40;
    weekly.Save();

    // Without network time to confirm it, the clock set back may as well be behind: the stored week goes on.
    SetNow(Utc(2026, 1, 8));
    weekly.Fetch();
    EXPECT_EQ(std::pair(weekly.Level, weekly.Progress), std::pair(0, 40));
    EXPECT_EQ(weekly.ExpireTime, Utc(2026, 1, 19));

    // What is kept aside is the player's file too: a damaged copy is dropped, not taken back.
    Preferences::SetString("PiggyExpireTimeStampSetAside", "1769385600 x 7 ");
    SetNow(Utc(2026, 1, 20));
    weekly.Fetch();
    EXPECT_EQ(std::pair(weekly.Level, weekly.Progress), std::pair(0, 0));
    EXPECT_EQ(Preferences::GetString("PiggyExpireTimeStampSetAside"), "1768780800 0 40 ");

    // The month keeps its claims aside when the feature winds it up, and a month stamped ahead stands unconfirmed.
    SetNow(Utc(2026, 1, 20));
    EXPECT_FALSE(monthly.Fetch(3));
    monthly.ClearData();
    monthly.Level = 2, monthly.Progress = 4;
    monthly.UpdateClaimData(0, true, 1);
    monthly.Save();
    SetNow(Utc(2026, 3, 3));
    // This fetch comes over a month after the end on 1 February and returns false, unlike the
    // fetch on the end itself in the test above. ClearData still keeps the old month aside.
    EXPECT_FALSE(monthly.Fetch(3));
    monthly.ClearData();
    EXPECT_EQ(monthly.TakePeriodChange(), PlayerData::PeriodChange::Left);
    EXPECT_EQ(Preferences::GetString("BattlePassExpireTimeStampSetAside"), "1769904000 2 4 0|");
    SetNow(Utc(2026, 1, 21));
    EXPECT_TRUE(monthly.Fetch(3));
    EXPECT_EQ(monthly.ExpireTime, Utc(2026, 4, 1));
}

TEST_F(PlayerRecord, AMalformedStampStartsANewPeriod) {
    // A word, a fraction and a number beyond the calendar are treated alike: the week starts anew,
    // and the month is not reported as ended.
    for (const char* stamp : {"soon", "12.5", "99999999999999999"}) {
        Preferences::SetString("PiggyExpireTimeStamp", stamp);
        Preferences::SetString("BattlePassExpireTimeStamp", stamp);
        weekly.Fetch();
        EXPECT_EQ(weekly.ExpireTime, Utc(2026, 1, 12)) << stamp;
        EXPECT_FALSE(monthly.Fetch(3)) << stamp;
    }
}

}  // namespace
}  // namespace glimmer::features
