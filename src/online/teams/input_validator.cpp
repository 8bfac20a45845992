#include "online/teams/input_validator.h"

#include <algorithm>
#include <regex>

#include "platform/runtime/log.h"
#include "platform/storage/paths.h"
#include "platform/text/strings.h"

namespace glimmer::online {
namespace {

std::wstring Wide(std::string_view text) {
    const std::u32string points = DecodeUtf8(text);
    return {points.begin(), points.end()};
}

std::string Narrow(std::wstring_view text) {
    return EncodeUtf8(std::u32string(text.begin(), text.end()));
}

bool Matches(std::string_view text, std::wstring_view pattern) {
    if (!IsValidUtf8(text)) return false;
    return std::regex_match(Wide(text), std::wregex(pattern.begin(), pattern.end()));
}

bool InBounds(std::string_view text, int minLength, int maxLength) {
    const size_t length = InputValidator::Utf16Length(text);
    return length >= static_cast<size_t>(std::max(minLength, 0)) &&
           length <= static_cast<size_t>(std::max(maxLength, 0));
}

bool Check(std::string_view text, int minLength, int maxLength, std::wstring_view pattern) {
    return InBounds(text, minLength, maxLength) && InputValidator::IsInputValidAllowPattern(text, pattern);
}

}  // namespace

size_t InputValidator::Utf16Length(std::string_view text) {
    size_t length = 0;
    for (const char32_t point : DecodeUtf8(text)) length += point > 0xFFFF ? 2 : 1;
    return length;
}

bool InputValidator::IsInputValid(std::string_view text, int minLength, int maxLength) {
    return !IsBlank(text) && Check(text, minLength, maxLength, PatternWithoutSpaces);
}

bool InputValidator::IsInputValidAllowEmpty(std::string_view text, int minLength, int maxLength) {
    return text.empty() || Check(text, minLength, maxLength, PatternWithoutSpaces);
}

bool InputValidator::IsInputValidAllowWhiteSpace(std::string_view text, int minLength, int maxLength) {
    return !text.empty() && Check(text, minLength, maxLength, PatternWithSpaces);
}

bool InputValidator::IsInputValidAllowEmptyOrWhiteSpace(std::string_view text, int minLength, int maxLength) {
    return text.empty() || Check(text, minLength, maxLength, PatternWithSpaces);
}

bool InputValidator::IsInputValidAllowPattern(std::string_view text, std::wstring_view pattern) {
    if (!Matches(text, pattern)) return false;
    if (pattern.find(L' ') == std::wstring_view::npos) return !IsBadWord(text);
    return std::ranges::none_of(Split(text, SpaceSeparator), [](const std::string& piece) { return IsBadWord(piece); });
}

bool InputValidator::IsBadWord(std::string_view text) {
    const auto& words = BadWords();
    // The device's culture lowers as the invariant one does here: by Unicode's one-to-one mappings.
    const std::string lower = ToLower(text);
    if (words.contains(text) || words.contains(lower)) return true;
    if (Utf16Length(text) < MinLengthForContainsCheck) return false;
    return std::ranges::any_of(words, [&](const std::string& word) {
        return Utf16Length(word) >= MinLengthForContainsCheck && (Contains(text, word) || Contains(lower, word));
    });
}

std::string InputValidator::ReplaceMultipleSpace(std::string_view text) {
    return std::regex_replace(std::string(text), std::regex("  +"), " ");
}

std::string InputValidator::ReplaceDisallowedCharacters(std::string_view text, std::wstring_view pattern) {
    if (!IsValidUtf8(text)) return ReplaceMultipleSpace(text);
    const std::wstring kept = std::regex_replace(Wide(text), std::wregex(pattern.begin(), pattern.end()), L"");
    return ReplaceMultipleSpace(Narrow(kept));
}

const std::set<std::string, std::less<>>& InputValidator::BadWords() {
    static std::set<std::string, std::less<>> words;
    static bool loaded = false;
    if (std::exchange(loaded, true)) return words;
    try {
        for (const std::string& line : Split(Resources::LoadText("badWords"), '\n')) {
            const std::string word = Trim(line);
            if (!word.empty() && !word.starts_with('#')) words.insert(word);
        }
    } catch (const std::exception& error) {
        Log::Error("InputValidator | Cannot read the word filter: {}", error.what());
    }
    return words;
}

}  // namespace glimmer::online
