/*
 * Does the calendar and time zone arithmetic behind DateTime. A reading is a count of ticks since
 * 0001-01-01, checked when it is built, so the accessors split it without checking again.
 * Conversions between kinds ask the C library for the zone's offset at a UTC moment. Going from
 * local to UTC takes a trial, since the offset depends on the very moment that is being worked
 * out.
 */
#include "platform/text/date_time.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "platform/runtime/runtime.h"

namespace glimmer::inline platform {
namespace {

namespace chrono = std::chrono;

constexpr int LastYear = 9999;
// The last tick of 9999-12-31, one short of 3,652,059 whole days.
constexpr int64_t LastTick = 3'155'378'975'999'999'999;
constexpr int64_t UnixEpochDay = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;

[[noreturn]] void ThrowOutsideCalendar() {
    throw std::out_of_range("The date is not in the calendar");
}

chrono::year_month_day CalendarDay(int64_t ticks) {
    return chrono::sys_days(chrono::days(ticks / TimeSpan::TicksPerDay - UnixEpochDay));
}

// Neither quotient is negative for a valid reading, so the difference rounds down before 1970 too:
// half a second before the epoch gives -1 second, not 0.
int64_t SinceEpoch(int64_t ticks, int64_t unit) {
    return ticks / unit - DateTime::UnixEpochTicks / unit;
}

DateTime FromEpoch(int64_t count, int64_t unit) {
    int64_t ticks = 0;
    if (__builtin_mul_overflow(count, unit, &ticks)) ThrowOutsideCalendar();
    return DateTime::UnixEpoch().AddTicks(ticks);
}

int64_t OffsetAtUtc(int64_t ticks) {
    // Follows a changed TZ. Without one, tzset would look at the disk on every call.
    if (std::getenv("TZ")) tzset();
    const std::time_t seconds = SinceEpoch(ticks, TimeSpan::TicksPerSecond);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local.tm_gmtoff * TimeSpan::TicksPerSecond;
}

/// A reading that a change of the clocks skips or repeats counts as standard time.
int64_t OffsetAtLocal(int64_t ticks) {
    // Tries the offset in force a day later and keeps it if it also holds at the moment it leads
    // to; otherwise takes the one from a day earlier. Say the clocks go from +1 to +2 at 2:00: the
    // skipped 2:30 tries +2, lands on 0:30 UTC, where +1 still holds, and so gets +1.
    const int64_t tomorrow = OffsetAtUtc(ticks + TimeSpan::TicksPerDay);
    return OffsetAtUtc(ticks - tomorrow) == tomorrow ? tomorrow : OffsetAtUtc(ticks - TimeSpan::TicksPerDay);
}

/// The calendar's ends stand for "never" and "always", so they must convert in every zone.
DateTime Clamped(int64_t ticks, DateTimeKind kind) {
    return DateTime::FromTicks(std::clamp<int64_t>(ticks, 0, LastTick), kind);
}

}  // namespace

void TimeSpan::ThrowTooLong() {
    throw std::out_of_range("The time span is too long");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : kind(kind) {
    const auto below = [](int value, int limit) { return value >= 0 && value < limit; };
    // DaysInMonth itself throws for a bad year or month, so the date built below is valid.
    if (day < 1 || day > DaysInMonth(year, month) || !below(hour, 24) || !below(minute, 60) || !below(second, 60)) {
        ThrowOutsideCalendar();
    }
    const chrono::sys_days date = chrono::year(year) / month / day;
    ticks = (date.time_since_epoch().count() + UnixEpochDay) * TimeSpan::TicksPerDay +
            TimeSpan(hour, minute, second).Ticks();
}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
    if (ticks < 0 || ticks > LastTick) ThrowOutsideCalendar();
    DateTime reading;
    reading.ticks = ticks;
    reading.kind = kind;
    return reading;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    return FromEpoch(seconds, TimeSpan::TicksPerSecond);
}

DateTime DateTime::MaxValue() {
    return FromTicks(LastTick);
}

DateTime DateTime::UnixEpoch() {
    return FromTicks(UnixEpochTicks, DateTimeKind::Utc);
}

DateTime DateTime::UtcNow() {
    const UtcTime now = Runtime::Exists() ? Runtime::Current().DeviceClock().UtcNow() : SystemClock().UtcNow();
    return FromEpoch(now.time_since_epoch().count(), 1);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
    return Now().Date();
}

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > LastYear || month < 1 || month > 12) ThrowOutsideCalendar();
    return static_cast<int>(unsigned{(chrono::year(year) / month / chrono::last).day()});
}

int DateTime::Year() const {
    return int{CalendarDay(ticks).year()};
}

int DateTime::Month() const {
    return static_cast<int>(unsigned{CalendarDay(ticks).month()});
}

int DateTime::Day() const {
    return static_cast<int>(unsigned{CalendarDay(ticks).day()});
}

DayOfWeek DateTime::Weekday() const {
    return static_cast<DayOfWeek>(chrono::weekday(CalendarDay(ticks)).c_encoding());
}

DateTime DateTime::ToUniversalTime() const {
    return kind == DateTimeKind::Utc ? *this : Clamped(ticks - OffsetAtLocal(ticks), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    return kind == DateTimeKind::Local ? *this : Clamped(ticks + OffsetAtUtc(ticks), DateTimeKind::Local);
}

TimeSpan DateTime::LocalOffset() const {
    return TimeSpan::FromTicks(kind == DateTimeKind::Utc ? OffsetAtUtc(ticks) : OffsetAtLocal(ticks));
}

int64_t DateTime::ToUnixSeconds() const {
    return SinceEpoch(ToUniversalTime().ticks, TimeSpan::TicksPerSecond);
}

DateTime DateTime::AddMonths(int count) const {
    // Months are counted from year 0, in 64 bits so that the sum cannot overflow. 2024-01-31 plus
    // 1 gives 24289, which is year 2024, month 2, and the day drops from 31 to 29. A result before
    // year 1 is refused by DaysInMonth.
    const int64_t months = int64_t{count} + Year() * 12 + Month() - 1;
    const int year = static_cast<int>(months / 12);
    const int month = static_cast<int>(months % 12) + 1;
    // The time is added afterwards because the constructor takes whole seconds and would lose the
    // ticks below them.
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month)), 0, 0, 0, kind) + TimeOfDay();
}

DateTime DateTime::AddYears(int count) const {
    // The bound keeps count * 12 within an int; a larger step would leave the calendar anyway.
    if (count < -LastYear || count > LastYear) ThrowOutsideCalendar();
    return AddMonths(count * 12);
}

}  // namespace glimmer::inline platform
