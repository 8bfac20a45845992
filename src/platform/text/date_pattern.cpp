/*
 * Splits a date or span pattern into tokens, so that writing and exact reading agree on what a
 * pattern means. For dates, a short form is first swapped for its full pattern. Runs of a field
 * letter then become fields and other characters literals; spans know fewer letters, so a "y"
 * there is a literal.
 */
#include "platform/text/date_pattern.h"

#include <utility>

#include "platform/text/strings.h"

namespace glimmer::inline platform::date_pattern {
namespace {

constexpr std::pair<std::string_view, std::string_view> ShortForms[] = {
    {"", "MM/dd/yyyy HH:mm:ss"},
    {"O", "yyyy-MM-ddTHH:mm:ss.fffffffK"},
    {"o", "yyyy-MM-ddTHH:mm:ss.fffffffK"},
    {"s", "yyyy-MM-ddTHH:mm:ss"},
    {"u", "yyyy-MM-dd HH:mm:ssZ"},
    {"d", "MM/dd/yyyy"},
    {"t", "HH:mm"},
    {"T", "HH:mm:ss"},
};

std::vector<Token> Tokens(std::string_view pattern, std::string_view fieldLetters) {
    std::vector<Token> tokens;
    char quote = 0;
    for (size_t at = 0; at < pattern.size(); ++at) {
        const char next = pattern[at];
        if (next == '\\' && at + 1 < pattern.size()) {
            tokens.push_back({pattern[++at], 0});
        } else if (quote ? next == quote : next == '\'' || next == '"') {
            quote = quote ? '\0' : next;
        } else if (quote || fieldLetters.find(next) == fieldLetters.npos) {
            // Outside quotes a % is dropped, which makes "%d" the day field of a date, while "d"
            // alone is the short form.
            if (quote || next != '%') tokens.push_back({next, 0});
        } else {
            Token run{next, 1};
            for (; at + 1 < pattern.size() && pattern[at + 1] == next; ++at) ++run.count;
            tokens.push_back(run);
        }
    }
    if (quote) throw FormatError(fmt::format("Open quote in the pattern \"{}\"", pattern));
    return tokens;
}

}  // namespace

std::vector<Token> DateTokens(std::string_view pattern) {
    // No full pattern equals a short name, so going on after a match changes nothing more.
    for (const auto& [name, full] : ShortForms) {
        if (pattern == name) pattern = full;
    }
    return Tokens(pattern, "yMdHhmsfFtzK");
}

std::vector<Token> SpanTokens(std::string_view pattern) {
    return Tokens(pattern, "dhmsf");
}

}  // namespace glimmer::inline platform::date_pattern
