/*
 * Splits a command line into words once, in the constructor, and then hands them out through an
 * index that only moves forward. The typed readers go through Text, so a word is used up even when
 * its conversion then fails.
 */
#include "tools/driver/arguments.h"

#include "platform/text/json_value.h"
#include "platform/text/strings.h"

namespace glimmer::driver {
namespace {

// Counts both quotes. A backslash skips the character after it, so "a\"b" is 6 long: the inner
// quote does not end it.
size_t QuotedLength(std::string_view text) {
    for (size_t i = 1; i < text.size(); i += text[i] == '\\' ? 2 : 1) {
        if (text[i] == '"') return i + 1;
    }
    throw std::invalid_argument("a quotation is not closed");
}

template <class T>
T Parsed(const std::string& word, std::string_view what) {
    if (const std::optional<T> value = TryParse<T>(word)) return *value;
    throw std::invalid_argument(fmt::format("{} is no good as {}", word, what));
}

}  // namespace

Arguments::Arguments(std::string_view line) {
    for (size_t start; (start = line.find_first_not_of(Blanks)) != line.npos;) {
        line.remove_prefix(start);
        const bool quoted = line.front() == '"';
        // For the last plain word find_first_of gives npos, which substr cuts to what is left.
        const std::string_view word = line.substr(0, quoted ? QuotedLength(line) : line.find_first_of(Blanks));
        words.push_back(quoted ? Json::Parse(word).AsString() : std::string(word));
        line.remove_prefix(word.size());
    }
}

std::string Arguments::Text(std::string_view what) {
    if (AtEnd()) throw std::invalid_argument(fmt::format("{} is missing", what));
    return words[next++];
}

double Arguments::Number(std::string_view what) {
    return Parsed<double>(Text(what), what);
}

int Arguments::Integer(std::string_view what) {
    return Parsed<int>(Text(what), what);
}

size_t Arguments::Choice(const std::vector<std::string_view>& choices) {
    // The joined choices also name an absent word, as in "int|float|text is missing", so they are
    // built before the word is read.
    const std::string what = Join(choices, "|"), word = Text(what);
    const auto found = std::ranges::find(choices, word);
    if (found == choices.end()) throw std::invalid_argument(fmt::format("{} is none of {}", word, what));
    return found - choices.begin();
}

void Arguments::End() const {
    if (!AtEnd()) throw std::invalid_argument("one word too many: " + words[next]);
}

}  // namespace glimmer::driver
