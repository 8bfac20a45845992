/*
 * Checks dates, times and spans against fixed results, with a clock the test moves and a local
 * zone it sets itself. The date tests share one fixture for this, so local results don't hang on
 * the machine's own zone; the span test uses neither and stands alone. Patterns are tried in both
 * directions, and values out of range must throw.
 */
#include "platform/text/date_time.h"

#include <cstdlib>

#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

class DateTimeTest : public RuntimeTest {
protected:
    // A zone rule in full: one hour ahead of UTC, and two from the last Sunday of March to the
    // last Sunday of October. The final argument replaces a zone that is already set.
    DateTimeTest() { setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1); }
};

TEST_F(DateTimeTest, FollowsTheDeviceClock) {
    clock.Shift(11.5 * 3600);
    EXPECT_EQ(DateTime::UtcNow().ToString("O"), "2026-01-05T23:30:00.0000000Z");
    EXPECT_EQ(DateTime::Now().ToString("O"), "2026-01-06T00:30:00.0000000+01:00");
    EXPECT_EQ(DateTime::Today().Weekday(), DayOfWeek::Tuesday);
}

TEST_F(DateTimeTest, CountsTicksAcrossTheWholeCalendar) {
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1), DateTime::UnixEpoch());
    EXPECT_EQ(DateTime::MaxValue().ToString("O"), "9999-12-31T23:59:59.9999999");
    // Rounds down, not towards zero: the last tick before the epoch belongs to second -1.
    EXPECT_EQ(DateTime::UnixEpoch().AddTicks(-1).ToUnixSeconds(), -1);
    EXPECT_EQ(DateTime(2024, 2, 29, 8).AddYears(1), DateTime(2025, 2, 28, 8));
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(-2), DateTime(2023, 11, 30));
    // An hour earlier would fall before year 1, so the result stops at the minimum.
    EXPECT_EQ(DateTime::MinValue().ToUniversalTime(), DateTime::MinValue());
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddDays(-1), std::out_of_range);
    EXPECT_THROW(DateTime::FromUnixSeconds(INT64_MAX), std::out_of_range);
}

TEST_F(DateTimeTest, ConvertsAroundChangesOfTheClocks) {
    EXPECT_EQ(DateTime(2026, 3, 29, 1, 30).ToUniversalTime(), DateTime(2026, 3, 29, 0, 30));
    // The clocks jump from 02:00 to 03:00, so 02:30 doesn't exist; it is read with the winter
    // offset of one hour.
    EXPECT_EQ(DateTime(2026, 3, 29, 2, 30).ToUniversalTime(), DateTime(2026, 3, 29, 1, 30)) << "skipped";
    EXPECT_EQ(DateTime(2026, 3, 29, 4, 0).ToUniversalTime(), DateTime(2026, 3, 29, 2, 0));
    // 02:30 comes twice, at 00:30 and at 01:30 UTC; the later one, in winter time, is taken.
    EXPECT_EQ(DateTime(2026, 10, 25, 2, 30).ToUniversalTime(), DateTime(2026, 10, 25, 1, 30)) << "repeated";
}

TEST_F(DateTimeTest, ReadsTheUsualFormsAndRefusesTheRest) {
    // A text with a zone is turned into local time: 08:34 at -05:30 is 14:04 UTC, hence 15:04
    // here.
    for (const char* text : {"2023-12-25T15:04:00", " 2023/12/25 15:04 ", "12/25/2023 3:04:00 PM", "25.12.2023 15:04",
                             "25-Dec-23 15:04", "Monday, December 25, 2023 3:04 pm", "2023-12-25T14:04:00Z",
                             "Mon, 25 Dec 2023 14:04:00 GMT", "2023-12-25T08:34:00.000-05:30"}) {
        EXPECT_EQ(DateTime::TryParse(text), DateTime(2023, 12, 25, 15, 4)) << text;
    }
    for (const char* text : {"", "25/12/2023", "2023-02-30", "2023-12-25 24:00", "2023-12-25x", "1703516640", "12/25",
                             "12/252023", "2023-12-2510:00", "0000-01-01", "2023-12-25T10:00+99"}) {
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
    }
}

TEST_F(DateTimeTest, PatternsWriteAndReadBack) {
    const DateTime time(2024, 3, 9, 0, 5, 7);
    const std::pair<const char*, const char*> cases[] = {
        {"", "03/09/2024 00:05:07"},
        {"yyyyMMddHHmmss", "20240309000507"},
        {"ddd d MMMM yy 'at' h:mm:ss tt", "Sat 9 March 24 at 12:05:07 AM"},
        {"dd/MM/yyyy HH:mm:ss.FFF zzz", "09/03/2024 00:05:07 +01:00"}};
    for (const auto& [pattern, text] : cases) {
        EXPECT_EQ(time.ToString(pattern), text);
        EXPECT_EQ(DateTime::TryParseExact(text, pattern), time) << pattern;
    }
    EXPECT_THROW(DateTime::ParseExact("9/03/2024", "dd/MM/yyyy"), FormatError);
}

TEST(TimeSpan, WritesAndReadsBack) {
    for (const char* text : {"00:00:00", "-00:00:01.5000000", "12.03:04:05"}) {
        EXPECT_EQ(TimeSpan::Parse(text).ToString(), text);
    }
    EXPECT_EQ(TimeSpan::Parse("3"), TimeSpan::FromDays(3));
    EXPECT_EQ(TimeSpan(1, 2, 3, 4).ToString(R"(d'd 'hh\:mm)"), "1d 02:03");
    for (const char* bad : {"", "24:00", "1:60", "1.5", "99999999"}) EXPECT_FALSE(TimeSpan::TryParse(bad)) << bad;
    // NaN fails every comparison, so plain checks for too small and too large would let it
    // through.
    EXPECT_THROW(TimeSpan::FromSeconds(NAN), std::out_of_range);
}

}  // namespace
}  // namespace glimmer
