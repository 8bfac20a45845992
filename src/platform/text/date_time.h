#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "platform/text/format_error.h"

namespace glimmer::inline platform {

/// A signed length of time, in ticks of 100 ns. Arithmetic that overflows throws std::out_of_range.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds)
        : ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

    static constexpr TimeSpan Zero() { return {}; }
    static constexpr TimeSpan MaxValue() { return FromTicks(INT64_MAX); }
    static constexpr TimeSpan FromTicks(int64_t ticks) {
        TimeSpan span;
        span.ticks = ticks;
        return span;
    }
    /// These round to the millisecond, so a float such as 0.1f gives the span it looks like.
    static constexpr TimeSpan FromMilliseconds(double count) {
        if (!(count > -LongestMilliseconds && count < LongestMilliseconds)) ThrowTooLong();
        return FromTicks(static_cast<int64_t>(count + (count < 0 ? -0.5 : 0.5)) * TicksPerMillisecond);
    }
    static constexpr TimeSpan FromSeconds(double count) { return FromMilliseconds(count * 1000); }
    static constexpr TimeSpan FromMinutes(double count) { return FromSeconds(count * 60); }
    static constexpr TimeSpan FromHours(double count) { return FromSeconds(count * 3600); }
    static constexpr TimeSpan FromDays(double count) { return FromSeconds(count * 86400); }

    /// Reads "[-]d" or "[-][d.]h:mm[:ss[.fffffff]]". Parse throws FormatError.
    static std::optional<TimeSpan> TryParse(std::string_view text);
    static TimeSpan Parse(std::string_view text);

    constexpr int64_t Ticks() const { return ticks; }
    /// The components: Hours is -23 to 23, and each has the span's sign.
    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

    /// The span without its sign.
    constexpr TimeSpan Duration() const { return ticks < 0 ? -*this : *this; }

    /// With no pattern: "[-][d.]hh:mm:ss[.fffffff]". A pattern knows d, h, m, s and f, shows no sign and
    /// takes \ or quotes for literals: R"(hh\:mm\:ss)".
    std::string ToString(std::string_view pattern = {}) const;

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator-() const { return Zero() - *this; }
    constexpr TimeSpan operator+(TimeSpan other) const {
        if (__builtin_add_overflow(ticks, other.ticks, &other.ticks)) ThrowTooLong();
        return other;
    }
    constexpr TimeSpan operator-(TimeSpan other) const {
        if (__builtin_sub_overflow(ticks, other.ticks, &other.ticks)) ThrowTooLong();
        return other;
    }
    constexpr TimeSpan operator*(double factor) const { return FromMilliseconds(TotalMilliseconds() * factor); }
    constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

private:
    static constexpr double LongestMilliseconds = INT64_MAX / TicksPerMillisecond;
    [[noreturn]] static void ThrowTooLong();

    int64_t ticks = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A calendar reading from the year 1 to 9999, in ticks of 100 ns, labelled with a kind. Comparing and subtracting
/// look at the readings only. A reading outside the calendar throws std::out_of_range. The local zone is TZ's.
class DateTime {
public:
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;  ///< 0001-01-01 00:00:00
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromUnixSeconds(int64_t seconds);  ///< kind UTC
    static constexpr DateTime MinValue() { return {}; }
    static DateTime MaxValue();
    static DateTime UnixEpoch();

    /// The device clock.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    static int DaysInMonth(int year, int month);

    /// The tolerant reading: year first (ISO 8601 too), "12/25/2023", "25.12.2023" or with a month's name, then an
    /// optional time, AM or PM, and zone. With slashes or dashes and the year last, the month comes first, and a text
    /// where it cannot is refused. A text with a zone gives a local reading, one without an unspecified one.
    static std::optional<DateTime> TryParse(std::string_view text);
    /// The same, but a text ending in "Z" stays UTC: the inverse of ToString("O").
    static std::optional<DateTime> TryParseRoundTrip(std::string_view text);
    static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view pattern);
    /// These throw FormatError.
    static DateTime Parse(std::string_view text);
    static DateTime ParseExact(std::string_view text, std::string_view pattern);

    constexpr int64_t Ticks() const { return ticks; }
    constexpr DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    DayOfWeek Weekday() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(ticks % TimeSpan::TicksPerDay); }
    DateTime Date() const { return *this - TimeOfDay(); }

    /// Relabels the reading without converting it.
    DateTime WithKind(DateTimeKind newKind) const { return FromTicks(ticks, newKind); }
    DateTime ToUniversalTime() const;  ///< an unspecified reading counts as local
    DateTime ToLocalTime() const;      ///< an unspecified reading counts as UTC
    /// The local zone's offset from UTC at this moment. Here and below, an unspecified reading counts as local.
    TimeSpan LocalOffset() const;
    int64_t ToUnixSeconds() const;  ///< rounded down

    DateTime AddTicks(int64_t count) const { return *this + TimeSpan::FromTicks(count); }
    DateTime AddSeconds(double count) const { return *this + TimeSpan::FromSeconds(count); }
    DateTime AddMinutes(double count) const { return *this + TimeSpan::FromMinutes(count); }
    DateTime AddHours(double count) const { return *this + TimeSpan::FromHours(count); }
    DateTime AddDays(double count) const { return *this + TimeSpan::FromDays(count); }
    /// A day that the new month lacks becomes its last.
    DateTime AddMonths(int count) const;
    DateTime AddYears(int count) const;

    /// With no pattern: "MM/dd/yyyy HH:mm:ss". "O" is ISO 8601 with ticks and zone; "s", "u", "d", "t" and "T" are the
    /// usual short forms. Otherwise y, M, d, H, h, m, s, f, F, t, z and K, with \ or quotes for literals.
    std::string ToString(std::string_view pattern = {}) const;

    constexpr bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    constexpr auto operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }
    DateTime operator+(TimeSpan span) const { return FromTicks((TimeSpan::FromTicks(ticks) + span).Ticks(), kind); }
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    constexpr TimeSpan operator-(const DateTime& other) const { return TimeSpan::FromTicks(ticks - other.ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

private:
    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

}  // namespace glimmer::inline platform

/// fmt and the log print both with their default pattern.
template <class T>
    requires std::same_as<T, glimmer::DateTime> || std::same_as<T, glimmer::TimeSpan>
struct fmt::formatter<T> : fmt::formatter<std::string_view> {
    auto format(const T& value, format_context& context) const {
        return formatter<std::string_view>::format(value.ToString(), context);
    }
};
