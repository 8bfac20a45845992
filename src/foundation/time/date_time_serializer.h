#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/date_time.h"

namespace glimmer::inline foundation {

/// The forms in which dates are kept in preferences, data files, remote configuration and logs.
class DateTimeSerializer {
public:
    static constexpr std::string_view DefaultDateFormat = "yyyy-MM-dd";
    static constexpr std::array<std::string_view, 12> Formats = {
        "dd/MM/yyyy HH:mm:ss", "dd-MM-yyyy HH:mm:ss", "dd.MM.yyyy HH:mm:ss", "dd/MM/yyyy HH:mm",
        "dd-MM-yyyy HH:mm",    "dd.MM.yyyy HH:mm",    "yyyy/MM/dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss",
        "yyyy.MM.dd HH:mm:ss", "yyyy/MM/dd HH:mm",    "yyyy-MM-dd HH:mm",    "yyyy.MM.dd HH:mm"};

    /// Reads any of our patterns, any common form of date, or Unix seconds.
    static std::optional<DateTime> TryParseFromDateTimeString(std::string_view input, bool assumeLocal);

    /// Seconds outside the years 1 to 9999 throw `std::out_of_range`.
    struct Timestamp {
        static std::int64_t ToUnixTimeSeconds(DateTime dateTime) { return dateTime.ToUnixSeconds(); }
        static DateTime FromUnixTimeSeconds(std::int64_t seconds) { return DateTime::FromUnixSeconds(seconds); }
        static DateTime FromUnixTimeSecondsUtc(std::int64_t seconds) { return FromUnixTimeSeconds(seconds); }
        static DateTime FromUnixTimeSecondsLocal(std::int64_t seconds) {
            return FromUnixTimeSeconds(seconds).ToLocalTime();
        }
    };

    struct Date {
        static std::string ToDateString(DateTime dateTime, std::string_view dateFormat = DefaultDateFormat);
        /// The date part of the text, or else the default; labelled local either way.
        static DateTime FromDateString(std::string_view text, DateTime defaultValue);
    };

    struct DateAndTime {
        /// "dd/MM/yyyy HH:mm:ss".
        static std::string ToString(DateTime dateTime);
        /// The two throw `FormatError` unless the text matches one of `Formats`.
        static DateTime ParseDateTimeLocal(std::string_view text);
        static DateTime ParseDateTimeUtc(std::string_view text);
    };

    /// For values that older versions stored as formatted dates and newer ones as Unix seconds. None of these throws.
    struct Legacy {
        /// "dd/MM/yyyy HH:mm".
        static std::string SerializeDateTime(DateTime dateTime);
        static std::optional<DateTime> TryParseTimestampOrDateTime(std::string_view text, bool assumeLocal);
        /// The result is labelled local or UTC, as asked.
        static DateTime ParseTimestampOrDateTime(std::string_view text, DateTime defaultValue, bool assumeLocal);
        /// A formatted text must match `format`; with an empty one, any common form will do.
        static DateTime ParseTimestampOrDateTime(std::string_view text, DateTime defaultValue, std::string_view format,
                                                 bool assumeLocal);
        /// Unix seconds as text. A reading without a zone counts as local.
        static std::string ConvertToTimestamp(std::string_view formattedDateTime, DateTime defaultValue);
    };
};

}  // namespace glimmer::inline foundation
