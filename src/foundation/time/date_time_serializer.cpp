/*
 * Converts dates to text and back. Reading rests on two helpers, one for formatted dates and one
 * for Unix seconds; the public methods differ in which they try first and in how they label the
 * result. `TryParseFromDateTimeString` starts with formatted dates, the `Legacy` methods that
 * return a date with seconds. Labelling a reading keeps its hour, while converting it shifts the
 * hour.
 */
#include "foundation/time/date_time_serializer.h"

#include "platform/text/strings.h"

namespace glimmer::inline foundation {

namespace {

// Indexes into `Formats`, so reordering that array changes the text written by
// `DateAndTime::ToString` and `Legacy::SerializeDateTime`.
constexpr size_t FormatWithSeconds = 0, FormatWithMinutes = 3;

DateTimeKind KindFor(bool assumeLocal) {
    return assumeLocal ? DateTimeKind::Local : DateTimeKind::Utc;
}

std::optional<DateTime> MatchFormats(std::string_view text) {
    // The first pattern that fits wins.
    for (const std::string_view format : DateTimeSerializer::Formats) {
        if (const auto reading = DateTime::TryParseExact(text, format)) return reading;
    }
    return std::nullopt;
}

DateTime RequireFormat(std::string_view text) {
    if (const auto reading = MatchFormats(text)) return *reading;
    throw FormatError(fmt::format("\"{}\" is not a date and time in any accepted format", text));
}

/// Our own patterns go first: the general reading would take the day of "05/03/2024 14:07" for its month.
std::optional<DateTime> ReadFormatted(std::string_view text, bool assumeLocal) {
    auto reading = DateTime::TryParseExact(text, DateTimeSerializer::DefaultDateFormat);
    if (!reading) reading = MatchFormats(text);
    // A reading from the general parser is returned with the kind it came with; `assumeLocal` has
    // no say in it.
    if (!reading) return DateTime::TryParse(text);
    return assumeLocal ? reading->WithKind(DateTimeKind::Local) : reading;
}

std::optional<DateTime> ReadTimestamp(std::string_view text, bool assumeLocal) {
    const auto seconds = TryParse<std::int64_t>(text);
    if (!seconds) return std::nullopt;
    // A number can parse well and still lie outside the years a date can hold. That counts as no
    // reading, not as an error.
    try {
        const DateTime utc = DateTime::FromUnixSeconds(*seconds);
        return assumeLocal ? utc.ToLocalTime() : utc;
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<DateTime> DateTimeSerializer::TryParseFromDateTimeString(std::string_view input, bool assumeLocal) {
    const auto reading = ReadFormatted(input, assumeLocal);
    return reading ? reading : ReadTimestamp(input, assumeLocal);
}

std::string DateTimeSerializer::Date::ToDateString(DateTime dateTime, std::string_view dateFormat) {
    return dateTime.ToString(dateFormat);
}

DateTime DateTimeSerializer::Date::FromDateString(std::string_view text, DateTime defaultValue) {
    const auto reading = TryParseFromDateTimeString(text, true);
    // Only a reading loses its time of day; the default keeps its own. "05/03/2024 14:07" gives 5
    // March 2024 at midnight.
    return (reading ? reading->Date() : defaultValue).WithKind(DateTimeKind::Local);
}

std::string DateTimeSerializer::DateAndTime::ToString(DateTime dateTime) {
    return dateTime.ToString(Formats[FormatWithSeconds]);
}

DateTime DateTimeSerializer::DateAndTime::ParseDateTimeLocal(std::string_view text) {
    return RequireFormat(text).WithKind(DateTimeKind::Local);
}

DateTime DateTimeSerializer::DateAndTime::ParseDateTimeUtc(std::string_view text) {
    return RequireFormat(text).WithKind(DateTimeKind::Utc);
}

std::string DateTimeSerializer::Legacy::SerializeDateTime(DateTime dateTime) {
    return dateTime.ToString(Formats[FormatWithMinutes]);
}

std::optional<DateTime> DateTimeSerializer::Legacy::TryParseTimestampOrDateTime(std::string_view text,
                                                                                bool assumeLocal) {
    const auto instant = ReadTimestamp(text, assumeLocal);
    // `assumeLocal` affects only seconds here. Formatted text is read without being labelled
    // local.
    return instant ? instant : ReadFormatted(text, false);
}

DateTime DateTimeSerializer::Legacy::ParseTimestampOrDateTime(std::string_view text, DateTime defaultValue,
                                                              bool assumeLocal) {
    return TryParseTimestampOrDateTime(text, assumeLocal).value_or(defaultValue).WithKind(KindFor(assumeLocal));
}

DateTime DateTimeSerializer::Legacy::ParseTimestampOrDateTime(std::string_view text, DateTime defaultValue,
                                                              std::string_view format, bool assumeLocal) {
    auto reading = ReadTimestamp(text, assumeLocal);
    if (!reading) reading = format.empty() ? ReadFormatted(text, false) : DateTime::TryParseExact(text, format);
    // Must come before the relabelling below, which would keep the local hour and call it UTC. Two
    // hours ahead of UTC, a local 14:00 has to become 12:00 first. The default value is relabelled
    // but not converted.
    if (reading && !assumeLocal && reading->Kind() == DateTimeKind::Local) reading = reading->ToUniversalTime();
    return reading.value_or(defaultValue).WithKind(KindFor(assumeLocal));
}

std::string DateTimeSerializer::Legacy::ConvertToTimestamp(std::string_view formattedDateTime, DateTime defaultValue) {
    return ToText(TryParseFromDateTimeString(formattedDateTime, false).value_or(defaultValue).ToUnixSeconds());
}

}  // namespace glimmer::inline foundation
