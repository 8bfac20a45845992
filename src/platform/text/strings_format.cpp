/*
 * Turns numbers into text by pattern, and fills numbered places in longer patterns. A number's
 * pattern is first read into a layout of digit counts; the value is then rounded as a string of
 * decimal digits, split at the point, stripped of zeros and padded back to the layout. Filling a
 * place passes its pattern to the argument, which comes back to the number formatting here if it
 * is arithmetic. Patterns that can't be read end in a FormatError.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "platform/text/strings.h"

namespace glimmer::inline platform {
namespace {

// Zeros in a pattern set the least digits, and '#' after the point only allows more: "0.0#" means
// one to two decimals.
struct NumberLayout {
    size_t wholeDigits = 1;
    size_t leastDecimals = 0;
    size_t mostDecimals = 0;
    bool grouped = false;
};

NumberLayout ReadLayout(std::string_view pattern) {
    // A letter and at most two digits, so a letter pattern asks for no more than 99 digits. Longer
    // ones fall through to the digit places and are refused there.
    constexpr size_t LongestLetterPattern = 3;
    if (!pattern.empty() && Contains("NFDnfd", pattern.substr(0, 1)) && pattern.size() <= LongestLetterPattern) {
        const std::string letter = ToUpper(pattern.substr(0, 1));
        const size_t digits = pattern.size() > 1 ? Parse<uint32_t>(pattern.substr(1)) : letter == "D" ? 1 : 2;
        if (letter == "D") return {.wholeDigits = std::max<size_t>(digits, 1)};
        return {.leastDecimals = digits, .mostDecimals = digits, .grouped = letter == "N"};
    }
    const size_t point = pattern.find('.');
    const std::string_view whole = pattern.substr(0, point);
    const std::string_view decimals = point == pattern.npos ? "" : pattern.substr(point + 1);
    if (pattern.empty() || whole.find_first_not_of("#0,") != whole.npos ||
        decimals.find_first_not_of("#0") != decimals.npos) {
        throw FormatError(fmt::format("\"{}\" is not a number pattern", pattern));
    }
    const auto zeros = [](std::string_view part) { return static_cast<size_t>(std::ranges::count(part, '0')); };
    // A comma anywhere before the point turns on grouping by threes, whatever its position.
    return {zeros(whole), zeros(decimals), decimals.size(), Contains(whole, ",")};
}

/// The digits of `magnitude` times ten to the `decimals`. Rounds the shortest decimal form, not the binary value, so
/// that 2.675 goes up as it looks it should.
std::string ScaledDigits(double magnitude, size_t decimals) {
    // Room for the longest fixed forms: the largest double has 309 digits, and 5e-324 takes 326
    // characters.
    std::array<char, 400> buffer;
    char* end = std::to_chars(buffer.begin(), buffer.end(), magnitude, std::chars_format::fixed).ptr;
    // The extra zero in front gives the carry a place to end: 9.99 with one decimal becomes
    // "0999", then "099" with a carry, then "100".
    std::string digits = "0" + std::string(buffer.begin(), end);
    const size_t point = std::min(digits.find('.'), digits.size());
    digits.erase(point, 1);
    // Cuts or pads to one digit more than wanted, and that digit alone decides the rounding. 2.675
    // with two decimals is "02675" here and "0268" at the end.
    digits.resize(point + decimals + 1, '0');

    bool carry = digits.back() >= '5';
    digits.pop_back();
    for (auto digit = digits.rbegin(); carry; ++digit) {
        carry = *digit == '9';
        *digit = carry ? '0' : static_cast<char>(*digit + 1);
    }
    return digits;
}

std::string Grouped(std::string digits, std::string_view separator) {
    const size_t sign = digits.starts_with('-') ? 1 : 0;
    // Going from the right keeps the positions still to come valid. "-1234567" gets separators at
    // 5 and then 2, giving "-1,234,567"; "-123" gets none, as the sign doesn't count as a digit.
    for (size_t at = digits.size(); at > sign + 3;) digits.insert(at -= 3, separator);
    return digits;
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern) {
    const NumberLayout layout = ReadLayout(pattern);
    if (!std::isfinite(value)) return fmt::to_string(value);

    const std::string digits = ScaledDigits(std::abs(value), layout.mostDecimals);
    const size_t point = digits.size() - layout.mostDecimals;
    std::string whole = TrimStart(digits.substr(0, point), "0");
    std::string decimals = TrimEnd(digits.substr(point), "0");
    // Decided after rounding, so that -0.001 with "F2" gives "0.00" without a sign.
    const bool negative = value < 0 && !(whole.empty() && decimals.empty());
    // Padding comes before grouping, so 5 with "0,000" gives "0,005".
    if (whole.size() < layout.wholeDigits) whole.insert(0, layout.wholeDigits - whole.size(), '0');
    if (decimals.size() < layout.leastDecimals) decimals.resize(layout.leastDecimals, '0');
    return (negative ? "-" : "") + (layout.grouped ? Grouped(whole, ",") : whole) + (decimals.empty() ? "" : ".") +
           decimals;
}

std::string GroupThousands(int64_t value, std::string_view separator) {
    return Grouped(std::to_string(value), separator);
}

std::string FormatList(std::string_view pattern, std::initializer_list<FormatArgument> arguments) {
    std::string text;
    for (size_t at = 0; at < pattern.size(); ++at) {
        const char next = pattern[at];
        if (next != '{' && next != '}') {
            text += next;
        } else if (at + 1 < pattern.size() && pattern[at + 1] == next) {
            text += pattern[++at];
        } else {
            const size_t close = pattern.find('}', at);
            if (next == '}' || close == pattern.npos) throw FormatError(fmt::format("Lone brace in \"{}\"", pattern));
            const std::string_view place = pattern.substr(at + 1, close - at - 1);
            // Only the first colon divides, so a pattern may hold colons itself: "{0:HH:mm}"
            // passes on "HH:mm".
            const size_t colon = place.find(':');
            const auto index = TryParse<uint32_t>(place.substr(0, colon));
            if (!index || *index >= arguments.size()) {
                throw FormatError(fmt::format("No value for {{{}}} in \"{}\"", place, pattern));
            }
            text += arguments.begin()[*index].ToString(colon == place.npos ? "" : place.substr(colon + 1));
            // The loop's own step then moves past the closing brace. Inserted text is never
            // scanned for braces.
            at = close;
        }
    }
    return text;
}

}  // namespace glimmer::inline platform
