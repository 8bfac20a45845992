/*
 * Writes dates and time spans by a pattern. DateTokens or SpanTokens splits the pattern, and Write
 * joins the pieces, picking the Field overload that fits the value. Numbers are written without
 * their sign, except that a zone's offset gets one, so a negative span shows a minus only if the
 * pattern holds it as a literal.
 */
#include <cstdlib>

#include "platform/text/date_pattern.h"
#include "platform/text/date_time.h"
#include "platform/text/strings.h"

namespace glimmer::inline platform {
namespace {

using namespace date_pattern;

std::string Padded(int64_t value, int digits) {
    return fmt::format("{:0{}}", std::abs(value), digits);
}

// Pads to seven digits and then cuts, so the fraction is shortened without rounding: 1,250,000
// ticks with two digits give "12".
std::string Fraction(int64_t ticks, int digits) {
    return Padded(ticks % TimeSpan::TicksPerSecond, FractionDigits).substr(0, digits);
}

std::string Name(std::string_view name, Token token) {
    return std::string(token.count == ShortNameLength ? name.substr(0, ShortNameLength) : name);
}

std::string Zone(const DateTime& time, int count) {
    const TimeSpan offset = time.Kind() == DateTimeKind::Utc ? TimeSpan::Zero() : time.LocalOffset();
    // Hours and minutes of an offset west of UTC are not positive, so the sign is written once in
    // front: three and a half hours west gives "-3", "-03" or "-03:30" for a count of 1, 2 or 3.
    return (offset < TimeSpan::Zero() ? "-" : "+") + Padded(offset.Hours(), count > 1 ? 2 : 1) +
           (count > 2 ? ":" + Padded(offset.Minutes(), 2) : "");
}

std::string Field(const DateTime& time, Token token) {
    const int count = token.count;
    switch (token.letter) {
        case 'y': return Padded(count > 2 ? time.Year() : time.Year() % 100, count);
        case 'M': return count > 2 ? Name(MonthNames[time.Month() - 1], token) : Padded(time.Month(), count);
        case 'd':
            return count > 2 ? Name(DayNames[static_cast<int>(time.Weekday())], token) : Padded(time.Day(), count);
        case 'H': return Padded(time.Hour(), count);
        // Maps 0 to 12 and 13 to 1, while 12 stays 12.
        case 'h': return Padded((time.Hour() + 11) % 12 + 1, count);
        case 'm': return Padded(time.Minute(), count);
        case 's': return Padded(time.Second(), count);
        case 'f': return Fraction(time.Ticks(), count);
        case 'F': return TrimEnd(Fraction(time.Ticks(), count), "0");
        case 't': return std::string(time.Hour() < 12 ? "AM" : "PM").substr(0, count);
        case 'z': return Zone(time, count);
        default:
            return time.Kind() == DateTimeKind::Local ? Zone(time, 3) : time.Kind() == DateTimeKind::Utc ? "Z" : "";
    }
}

std::string Field(TimeSpan span, Token token) {
    switch (token.letter) {
        case 'd': return Padded(span.Days(), token.count);
        case 'h': return Padded(span.Hours(), token.count);
        case 'm': return Padded(span.Minutes(), token.count);
        case 's': return Padded(span.Seconds(), token.count);
        default: return Fraction(span.Ticks(), token.count);
    }
}

template <class T>
std::string Write(const T& value, const std::vector<Token>& tokens) {
    std::string text;
    for (const Token token : tokens) {
        const std::string piece = token.count == 0 ? std::string(1, token.letter) : Field(value, token);
        // When F leaves nothing, the point before it goes too: "ss.FFF" writes "05" for a whole
        // second.
        if (token.letter == 'F' && piece.empty() && text.ends_with('.')) text.pop_back();
        text += piece;
    }
    return text;
}

}  // namespace

std::string TimeSpan::ToString(std::string_view pattern) const {
    if (!pattern.empty()) return Write(*this, SpanTokens(pattern));
    // Builds a full pattern and calls this method once more with it. That pattern is never empty,
    // so the second call goes straight to Write.
    return ToString(fmt::format("{}{}hh:mm:ss{}", ticks < 0 ? "-" : "", Days() != 0 ? "d." : "",
                                ticks % TicksPerSecond != 0 ? ".fffffff" : ""));
}

std::string DateTime::ToString(std::string_view pattern) const {
    return Write(*this, DateTokens(pattern));
}

}  // namespace glimmer::inline platform
