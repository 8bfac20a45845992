#pragma once

#include <array>
#include <string_view>
#include <vector>

// What the writing and the reading of dates share.
namespace glimmer::inline platform::date_pattern {

inline constexpr int FractionDigits = 7;
inline constexpr size_t ShortNameLength = 3;
inline constexpr std::array<std::string_view, 12> MonthNames = {"January",   "February", "March",    "April",
                                                                "May",       "June",     "July",     "August",
                                                                "September", "October",  "November", "December"};
inline constexpr std::array<std::string_view, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                             "Thursday", "Friday", "Saturday"};

/// A run of one field letter, such as "yyyy", or one literal character, which has a count of 0.
struct Token {
    char letter;
    int count;
};

/// A short form such as "O" gives the tokens of its full pattern.
std::vector<Token> DateTokens(std::string_view pattern);
std::vector<Token> SpanTokens(std::string_view pattern);

}  // namespace glimmer::inline platform::date_pattern
