#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "platform/runtime/enum.h"
#include "platform/text/format_error.h"

// Texts are UTF-8, and nothing here depends on the device's locale.
namespace glimmer::inline platform {

enum class EmptyPieces { Keep, Skip };

/// The empty text splits into one empty piece.
std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty = EmptyPieces::Keep);
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               EmptyPieces empty = EmptyPieces::Keep);
/// Lines end in "\n" or "\r\n"; a final line end starts no further line.
std::vector<std::string> SplitLines(std::string_view text);

inline constexpr std::string_view Blanks = " \t\r\n\v\f";
std::string Trim(std::string_view text, std::string_view characters = Blanks);
std::string TrimStart(std::string_view text, std::string_view characters = Blanks);
std::string TrimEnd(std::string_view text, std::string_view characters = Blanks);
bool IsBlank(std::string_view text);  ///< also when empty
bool Contains(std::string_view text, std::string_view part);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// For all alphabets, by Unicode's one-to-one mappings.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// Bytes that are not UTF-8 decode as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);
bool IsValidUtf8(std::string_view text);
size_t Utf8Length(std::string_view text);                     ///< in code points
std::string Utf8Prefix(std::string_view text, size_t count);  ///< the first `count` code points
std::string_view WithoutByteOrderMark(std::string_view text);

/// For int, int64_t, uint32_t, uint64_t, float, double and bool. The whole text must be the value, in range and finite;
/// only blanks around it and a sign are allowed. Booleans are "true" and "false" in any case.
template <class T>
std::optional<T> TryParse(std::string_view text);
/// Throws FormatError.
template <class T>
T Parse(std::string_view text);

/// "True" and "False", enumerations by name, floats in their shortest form ("0.1", "3"), anything with a ToString().
template <class T>
std::string ToText(const T& value) {
    if constexpr (std::same_as<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_enum_v<T>) {
        return std::string(EnumName(value));
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (requires { value.ToString(); }) {
        return value.ToString();
    } else {
        return fmt::to_string(value);
    }
}

/// Patterns: "N0" (grouped), "F2", "D3", or digit places such as "00", "0.0", "##.00" and "#,0". Halves round away
/// from zero. Throws FormatError for any other pattern.
std::string FormatNumber(double value, std::string_view pattern);
/// 1234567 as "1,234,567".
std::string GroupThousands(int64_t value, std::string_view separator = ",");

template <class Range>
std::string Join(const Range& items, std::string_view separator) {
    std::string text;
    std::string_view before;
    for (const auto& item : items) {
        text.append(before).append(ToText(item));
        before = separator;
    }
    return text;
}

/// One value of Format. It refers to the value, so it lives no longer than the call.
class FormatArgument {
public:
    template <class T>
    explicit FormatArgument(const T& value) : value(&value), write(&Write<T>) {}
    std::string ToString(std::string_view pattern) const { return write(value, pattern); }

private:
    template <class T>
    static std::string Write(const void* erased, std::string_view pattern) {
        const T& typed = *static_cast<const T*>(erased);
        if constexpr (std::is_arithmetic_v<T>) {
            if (!pattern.empty()) return FormatNumber(static_cast<double>(typed), pattern);
        } else if constexpr (requires { typed.ToString(pattern); }) {
            return typed.ToString(pattern);
        }
        return ToText(typed);
    }

    const void* value;
    std::string (*write)(const void*, std::string_view);
};

std::string FormatList(std::string_view pattern, std::initializer_list<FormatArgument> arguments);

/// Fills places by position in a pattern known only at run time: Format("{0} days {1:00}:{2:00}", d, h, m). After the
/// colon comes a number, date or time-span pattern; "{{" and "}}" are braces. Throws FormatError.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... arguments) {
    return FormatList(pattern, {FormatArgument(arguments)...});
}

}  // namespace glimmer::inline platform
