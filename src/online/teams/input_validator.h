#pragma once

#include <set>
#include <string>
#include <string_view>

namespace glimmer::online {

/// The text rules of team names, descriptions, search texts and display names. Lengths count UTF-16 units, as the
/// server and other clients count them.
class InputValidator {
public:
    /// Letters from U+007F to U+024F, ASCII letters, digits and the underscore; the second also takes spaces.
    static constexpr std::wstring_view PatternWithoutSpaces = L"^[\u007F-\u024FA-Za-z0-9_]+$";
    static constexpr std::wstring_view PatternWithSpaces = L"^[\u007F-\u024FA-Za-z0-9_ ]+$";
    static constexpr char SpaceSeparator = ' ';
    static constexpr size_t MinLengthForContainsCheck = 5;

    static bool IsInputValid(std::string_view text, int minLength, int maxLength);
    static bool IsInputValidAllowEmpty(std::string_view text, int minLength, int maxLength);
    static bool IsInputValidAllowWhiteSpace(std::string_view text, int minLength, int maxLength);
    static bool IsInputValidAllowEmptyOrWhiteSpace(std::string_view text, int minLength, int maxLength);

    static bool IsInputValidAllowPattern(std::string_view text, std::wstring_view pattern);
    static bool IsBadWord(std::string_view text);
    static std::string ReplaceMultipleSpace(std::string_view text);
    static std::string ReplaceDisallowedCharacters(std::string_view text, std::wstring_view pattern);

    /// The word filter, read once from the resource "badWords": a word a line, "#" for a note.
    static const std::set<std::string, std::less<>>& BadWords();

    static size_t Utf16Length(std::string_view text);
};

}  // namespace glimmer::online
