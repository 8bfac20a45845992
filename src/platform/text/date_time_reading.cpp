/*
 * Reads dates and time spans from text, either in a range of common forms or by a given pattern.
 * Scanner holds the text, the position and a failure flag; DateReader moves it along and collects
 * the parts of the date. Result then checks that the whole text was used and nothing was missing.
 * A part that the text leaves out keeps its default, so a date without a time is midnight. The
 * throwing parsers wrap those that return an optional.
 */
#include <algorithm>
#include <span>
#include <stdexcept>

#include "platform/text/date_pattern.h"
#include "platform/text/date_time.h"
#include "platform/text/strings.h"

namespace glimmer::inline platform {
namespace {

using namespace date_pattern;

/// Walks along a text, ignoring case. Once something expected is missing it stays failed, so readers need not check
/// each step.
class Scanner {
public:
    explicit Scanner(std::string_view source) : text(ToUpper(Trim(source))) {}

    bool AtEnd() const { return at == text.size(); }
    bool Succeeded() const { return AtEnd() && !failed; }
    void Require(bool condition) { failed |= !condition; }

    // Moves on only after a match and doesn't mark a failure, so callers can try alternatives in a
    // row and put Require around them.
    bool Take(std::string_view word) {
        if (!std::string_view(text).substr(at).starts_with(ToUpper(word))) return false;
        at += word.size();
        return true;
    }
    void Skip(std::string_view characters) { at = std::min(text.find_first_not_of(characters, at), text.size()); }
    int DigitsAhead() const {
        return static_cast<int>(std::min(text.find_first_not_of("0123456789", at), text.size()) - at);
    }

    int Number(int leastDigits, int mostDigits) {
        // Digits beyond mostDigits stay unread, for the next field or for the caller to refuse.
        // The callers' limits, 8 digits at most, keep the value within an int.
        const int digits = std::min(DigitsAhead(), mostDigits);
        Require(digits >= leastDigits);
        int value = 0;
        for (int i = 0; i < digits; ++i) value = value * 10 + (text[at++] - '0');
        return value;
    }

    /// The digits after a second's point, as ticks.
    int Fraction(int leastDigits) {
        const int digits = DigitsAhead();
        // ".25" reads 25 from two digits and is multiplied by ten five times, to 2,500,000 ticks.
        // Digits past the seventh are finer than a tick and are skipped, not rounded.
        int ticks = Number(std::min(leastDigits, FractionDigits), FractionDigits);
        for (int place = digits; place < FractionDigits; ++place) ticks *= 10;
        Skip("0123456789");
        return ticks;
    }

    /// Which of `names` comes next, in full or short, counted from 1; 0 for none.
    int Name(std::span<const std::string_view> names) {
        for (size_t i = 0; i < names.size(); ++i) {
            // The full name goes first, or "March" would leave "ch" behind.
            if (Take(names[i]) || Take(names[i].substr(0, ShortNameLength))) return static_cast<int>(i) + 1;
        }
        return 0;
    }

private:
    std::string text;
    size_t at = 0;
    bool failed = false;
};

class DateReader {
public:
    explicit DateReader(std::string_view text) : in(text) {}

    std::optional<DateTime> ReadAnyForm(bool keepUtc) {
        // The weekday is passed over without a check against the date.
        if (in.Name(DayNames)) in.Skip(", ");
        ReadDate();
        // Without this, a third digit of the day would be taken for the start of the time.
        in.Require(in.DigitsAhead() == 0);
        if (!in.Take("T")) in.Skip(", ");
        if (in.DigitsAhead() > 0) ReadTime();
        in.Skip(" ");
        ReadZone();
        return Result(keepUtc);
    }

    std::optional<DateTime> ReadExactly(std::string_view pattern) {
        const std::vector<Token> tokens = DateTokens(pattern);
        for (size_t i = 0; i < tokens.size(); ++i) {
            // F allows the fraction to be missing, and then its point may be missing too: "ss.FFF"
            // accepts both "05" and "05.25".
            const bool isOptionalPoint =
                tokens[i].letter == '.' && i + 1 < tokens.size() && tokens[i + 1].letter == 'F';
            if (tokens[i].count > 0) {
                ReadField(tokens[i]);
            } else {
                in.Require(in.Take({&tokens[i].letter, 1}) || isOptionalPoint);
            }
        }
        return Result(false);
    }

private:
    void ReadYear(int leastDigits, int mostDigits) {
        constexpr int LastShortYear = 2049;
        // Measured before Number moves on. Two digits fall in 1950 to 2049: "49" gives 2049 and
        // "50" gives 1950.
        const bool isShort = std::min(in.DigitsAhead(), mostDigits) == 2;
        year = in.Number(leastDigits, mostDigits);
        if (isShort) year += year + 2000 <= LastShortYear ? 2000 : 1900;
    }

    void ReadDate() {
        if (in.DigitsAhead() == 4) {
            year = in.Number(4, 4);
            in.Require(in.Take("-") || in.Take("/") || in.Take("."));
            month = in.Number(1, 2);
            in.Require(in.Take("-") || in.Take("/") || in.Take("."));
            day = in.Number(1, 2);
            return;
        }
        month = in.Name(MonthNames);
        in.Skip(" ");
        day = in.Number(1, 2);
        if (month == 0) ReadMonthBesideDay();
        in.Require(in.DigitsAhead() == 0);
        in.Skip(" ,./-");
        ReadYear(2, 4);
    }

    // "12/25/2023" arrives with day 12, reads 25 as the month and swaps them. In "25.12.2023" the
    // point keeps the order as read. With "25/12/2023" the swap makes 25 the month, for which
    // Result gives no value.
    void ReadMonthBesideDay() {
        const bool dotted = in.Take(".");
        in.Require(dotted || in.Take("/") || in.Take("-") || in.Take(" "));
        month = in.Name(MonthNames);
        if (month != 0) return;
        month = in.Number(1, 2);
        if (!dotted) std::swap(month, day);
    }

    void ReadTime() {
        hour = in.Number(1, 2);
        in.Require(in.Take(":"));
        minute = in.Number(1, 2);
        if (in.Take(":")) {
            second = in.Number(1, 2);
            if (in.Take(".")) fraction = in.Fraction(1);
        }
        in.Skip(" ");
        ReadHalfOfDay();
    }

    bool ReadHalfOfDay() {
        const bool morning = in.Take("A");
        if (!morning && !in.Take("P")) return false;
        in.Take("M");
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15. An hour above 12 is kept with PM
        // but fails with AM.
        in.Require(!morning || hour <= 12);
        if (hour <= 12) hour = hour % 12 + (morning ? 0 : 12);
        return true;
    }

    bool ReadZone() {
        constexpr int FarthestZone = 14;
        isUtc = in.Take("Z") || in.Take("GMT") || in.Take("UTC");
        if (isUtc) offset = TimeSpan::Zero();
        // An offset may follow a name, as in "GMT+2", and then replaces it. It also clears isUtc,
        // so "+00:00" becomes local even in a round trip.
        if (const bool west = in.Take("-"); west || in.Take("+")) {
            const int hours = in.Number(1, 2);
            // Minutes may come with or without a colon, or not at all: "+05:30", "+0530", "+5".
            const int minutes = in.Take(":") || in.DigitsAhead() > 0 ? in.Number(2, 2) : 0;
            in.Require(hours <= FarthestZone && minutes < 60);
            offset = west ? -TimeSpan(hours, minutes, 0) : TimeSpan(hours, minutes, 0);
            isUtc = false;
        }
        return offset.has_value();
    }

    void ReadField(Token token) {
        const int count = token.count;
        switch (token.letter) {
            case 'y': ReadYear(count, count > 2 ? 4 : 2); break;
            // A name that isn't found gives month 0, which the DateTime constructor refuses later.
            case 'M': month = count > 2 ? in.Name(MonthNames) : in.Number(count, 2); break;
            case 'd':
                if (count > 2) return in.Require(in.Name(DayNames) != 0);
                day = in.Number(count, 2);
                break;
            case 'H':
            case 'h': hour = in.Number(count, 2); break;
            case 'm': minute = in.Number(count, 2); break;
            case 's': second = in.Number(count, 2); break;
            case 'f': fraction = in.Fraction(count); break;
            case 'F': fraction = in.Fraction(0); break;
            case 't': in.Require(ReadHalfOfDay()); break;
            // Both z and K come here, but K also accepts a text without a zone.
            default: in.Require(ReadZone() || token.letter == 'K');
        }
    }

    std::optional<DateTime> Result(bool keepUtc) const {
        if (!in.Succeeded()) return std::nullopt;
        // The constructor throws for a day such as February 30, and an offset can push a valid
        // reading out of the calendar; both count as unreadable text.
        try {
            const DateTime reading = DateTime(year, month, day, hour, minute, second).AddTicks(fraction);
            if (!offset) return reading;
            const DateTime utc = (reading - *offset).WithKind(DateTimeKind::Utc);
            return keepUtc && isUtc ? utc : utc.ToLocalTime();
        } catch (const std::out_of_range&) {
            return std::nullopt;
        }
    }

    Scanner in;
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, fraction = 0;
    std::optional<TimeSpan> offset;
    bool isUtc = false;
};

template <class T>
T Required(std::optional<T> value, std::string_view text, std::string_view what) {
    if (!value) throw FormatError(fmt::format("\"{}\" is not {}", Utf8Prefix(text, 40), what));
    return *value;
}

}  // namespace

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    Scanner in(text);
    const bool negative = in.Take("-");
    int days = in.Number(1, 8), hours = 0, minutes = 0, seconds = 0, fraction = 0;
    if (!in.AtEnd()) {
        // "2:30" has no days, so the number already read moves to the hours and days becomes 0;
        // "1.02:30" keeps it as days.
        hours = in.Take(".") ? in.Number(1, 2) : std::exchange(days, 0);
        in.Require(in.Take(":"));
        minutes = in.Number(1, 2);
        if (in.Take(":")) {
            seconds = in.Number(1, 2);
            if (in.Take(".")) fraction = in.Fraction(1);
        }
    }
    // The day limit is tested before the constructor runs, as its sums don't check for overflow.
    // Staying below the last whole day leaves room for the time and the fraction.
    if (!in.Succeeded() || days >= MaxValue().Days() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    const TimeSpan span = TimeSpan(days, hours, minutes, seconds) + FromTicks(fraction);
    return negative ? -span : span;
}

TimeSpan TimeSpan::Parse(std::string_view text) {
    return Required(TryParse(text), text, "a time span");
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    return DateReader(text).ReadAnyForm(false);
}

std::optional<DateTime> DateTime::TryParseRoundTrip(std::string_view text) {
    return DateReader(text).ReadAnyForm(true);
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view pattern) {
    return DateReader(text).ReadExactly(pattern);
}

DateTime DateTime::Parse(std::string_view text) {
    return Required(TryParse(text), text, "a date");
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    return Required(TryParseExact(text, pattern), text, fmt::format("a date of the form {}", pattern));
}

}  // namespace glimmer::inline platform
