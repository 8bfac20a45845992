/*
 * Checks how dates are parsed, written, compared and announced while the process runs in a zone
 * two hours ahead of UTC, so that mixing up local time and UTC shows as a difference of 7200
 * seconds. The parsing tests work on plain values. The exit stamp and day change tests also need
 * the runtime fixture, whose clock they move by hand and whose frames let the spawned components
 * react.
 */
#include <cstdlib>
#include <ctime>

#include "foundation/time/date_range.h"
#include "foundation/time/date_time_extensions.h"
#include "foundation/time/date_time_manager.h"
#include "foundation/time/date_time_serializer.h"
#include "foundation/time/day_change_listener.h"
#include "foundation/time/default_date_time_now_provider.h"
#include "platform/storage/preferences.h"
#include "tests/support/runtime_test.h"

namespace glimmer {

namespace {

using Serializer = DateTimeSerializer;
using Legacy = Serializer::Legacy;

/// Two hours east of Greenwich.
class ZonedTimeTest : public RuntimeTest {
protected:
    ZonedTimeTest() {
        // POSIX counts the offset westward, so `EET-2` means UTC+2. The C library takes up the new
        // value at `tzset`.
        setenv("TZ", "EET-2", 1);
        tzset();
    }
};

TEST_F(ZonedTimeTest, EveryFormThatWeWriteReadsBackDayFirst) {
    // The seconds are zero because the shorter form drops them and could not read back equal
    // otherwise. Day 5 and month 3 are both valid months, so a swapped order would give 3 May
    // instead of failing to parse.
    const DateTime reading(2024, 3, 5, 14, 7, 0);
    for (const std::string_view format : Serializer::Formats) {
        const std::string text = reading.ToString(format);
        EXPECT_EQ(Serializer::TryParseFromDateTimeString(text, true), reading) << text;
        // Read as local time, 14:07 is 12:07 UTC; read as UTC it stays 14:07, which is 7200
        // seconds later.
        EXPECT_EQ(Serializer::DateAndTime::ParseDateTimeUtc(text).ToUnixSeconds() -
                      Serializer::DateAndTime::ParseDateTimeLocal(text).ToUnixSeconds(),
                  7200);
    }
    EXPECT_EQ(Serializer::DateAndTime::ToString(reading), "05/03/2024 14:07:00");
    EXPECT_EQ(Legacy::SerializeDateTime(reading), "05/03/2024 14:07");
    EXPECT_THROW(Serializer::DateAndTime::ParseDateTimeUtc("2024-03-05"), FormatError);
    EXPECT_EQ(Extensions::GetDayIndexWhenMondayIs0({2024, 3, 10}), 6);
}

TEST_F(ZonedTimeTest, StampsAndOlderFormsFallBackInsteadOfThrowing) {
    const DateTime fallback(2000, 1, 1, 6);
    EXPECT_EQ(Legacy::ParseTimestampOrDateTime("86400", fallback, false), DateTime(1970, 1, 2));
    // 86400 seconds is one day after the epoch; the last argument asks for local time, hence
    // 02:00.
    EXPECT_EQ(Legacy::ParseTimestampOrDateTime("86400", fallback, true), DateTime(1970, 1, 2, 2));
    EXPECT_EQ(Legacy::ParseTimestampOrDateTime("3|2024|5", fallback, "M|yyyy|d", false), DateTime(2024, 3, 5));
    EXPECT_EQ(Legacy::ParseTimestampOrDateTime("2024-03-05T10:00:00Z", fallback, "", false), DateTime(2024, 3, 5, 10));
    EXPECT_EQ(Serializer::Date::FromDateString("2024-12-24 18:30", fallback), DateTime(2024, 12, 24));
    // The last text fits a signed 64-bit integer but is far too many seconds for a date, so it has
    // to fall back just as the unreadable texts do.
    for (const char* text : {"", "soon", "9000000000000000000"}) {
        EXPECT_EQ(Legacy::ParseTimestampOrDateTime(text, fallback, false), fallback);
        EXPECT_EQ(Legacy::ParseTimestampOrDateTime(text, fallback, "yyyy", false).Kind(), DateTimeKind::Utc);
        EXPECT_EQ(Serializer::Date::FromDateString(text, fallback), fallback);
    }
}

TEST_F(ZonedTimeTest, RangesContainTheirDays) {
    // The end day is excluded. With the third value true the years are ignored: 20 December to 5
    // January wraps around New Year, and 20 March to 10 March leaves out only 10 to 19 March. A
    // span longer than a year covers every day, and unreadable dates make a range that holds
    // nothing.
    const struct {
        DateRange range;
        std::vector<DateTime> inside, outside;
    } cases[] = {
        {{"2024-12-24", "2024-12-27"}, {{2024, 12, 24}, {2024, 12, 26}}, {{2024, 12, 27}, {2025, 12, 25}}},
        {{"2020-12-24", "2020-12-27", true}, {{2031, 12, 25}}, {{2031, 12, 27}}},
        {{"2023-12-20", "2024-01-05", true}, {{2030, 12, 20}, {2031, 1, 4}}, {{2031, 1, 5}, {2030, 12, 19}}},
        {{"2023-03-20", "2024-03-10", true}, {{2030, 3, 20}, {2030, 3, 9}}, {{2030, 3, 10}}},
        {{"2023-03-01", "2024-05-01", true}, {{2030, 1, 1}, {2030, 3, 1}, {2030, 6, 1}}, {}},
        {{"2023-03-01", "2024-03-10", true}, {{2030, 3, 15}}, {}},
        {{"2023-03-10", "2024-03-10", true}, {{2030, 2, 28}, {2030, 4, 1}}, {{2030, 3, 1}, {2030, 3, 31}}},
        {{"2023-02-28", "2023-03-01", true}, {{2024, 2, 29}}, {}},
        {{"never", "ever"}, {}, {{1970, 1, 1}}},
    };
    for (const auto& [range, inside, outside] : cases) {
        for (const DateTime day : inside) EXPECT_TRUE(range.Contains(day)) << range.ToString() << day.ToString();
        for (const DateTime day : outside) EXPECT_FALSE(range.Contains(day)) << range.ToString() << day.ToString();
        EXPECT_EQ(FromJson<DateRange>(ToJson(range)), range);
    }
    EXPECT_THROW(FromJson<DateRange>(R"({"_start":"2024-05-01","_end":"2024-04-01"})"), std::invalid_argument);
}

TEST_F(ZonedTimeTest, AnOlderExitStampIsConvertedOnceAndLeavingStampsAnew) {
    Preferences::SetString("ExitDateTime", "25/12/2023 18:30");
    EXPECT_EQ(DateTimeManager::GetParsedExitTime(), DateTime(2023, 12, 25, 16, 30));
    // The first read converted the old local form, 18:30 to 16:30 UTC. That happens once, so the
    // same old form stored again is an error.
    Preferences::SetString("ExitDateTime", "25/12/2023 18:30");
    EXPECT_THROW(DateTimeManager::GetParsedExitTime(), FormatError);

    Spawn<DateTimeManager>();
    runtime.SetPaused(true);
    clock.Advance(100);
    runtime.SetPaused(false);
    // The stamp is taken on pausing: 12:00, not the 12:01:40 of the return.
    EXPECT_EQ(DateTimeManager::GetParsedExitTime(), DateTime(2026, 1, 5, 12));
}

TEST_F(ZonedTimeTest, EachListenerAnnouncesItsOwnMidnightOnce) {
    std::string heard;
    DayChangeListener::DayChanged.Subscribe(this, [&] { heard += "local "; });
    DayChangeListenerUtc::DayChanged.Subscribe(this, [&] { heard += "utc "; });
    auto& local = Spawn<DayChangeListener>();
    Spawn<DayChangeListenerUtc>();
    auto& given = Spawn<Common::DayChangeListenerUtc>();
    given.DayChanged.Subscribe(this, [&] { heard += "given "; });
    const auto after = [&](double hours) {
        clock.Shift(hours * 3600);
        RunFor(3);
        return std::exchange(heard, "");
    };

    // The clock starts at 12:00 UTC, 14:00 local. Nine hours on it is 23:00 local, one more brings
    // local midnight, and two more bring midnight UTC.
    EXPECT_EQ(after(9), "");
    EXPECT_EQ(after(1), "local ");
    EXPECT_EQ(after(2), "utc ");
    local.SetEnabled(false);
    // Going back from 6 to 5 January counts as a change too.
    EXPECT_EQ(after(-24), "utc ");
    local.SetEnabled(true);
    given.SetEnabled(false);
    DefaultDateTimeNowProvider ownClock;
    given.DateTimeNowProvider = &ownClock;
    given.SetEnabled(true);
    // The first day seen from a new provider is only a starting point; a later change of day is
    // announced.
    EXPECT_EQ(after(0), "");
    ownClock.SetMockUtcNow(DateTime(2030, 1, 1));
    EXPECT_EQ(after(0), "given ");
}

}  // namespace

}  // namespace glimmer
