#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace glimmer::inline platform {

template <class E>
concept ScopedEnum = std::is_enum_v<E> && !std::is_convertible_v<E, int>;

/// The values searched for members. Specialise it for an enumeration that reaches further.
template <ScopedEnum E>
inline constexpr std::pair<int, int> EnumRange{-1, 127};

struct EnumMember {
    int value;
    std::string_view name;
};

/// Reads member names out of the compiler's signature of a function that has the values as template arguments.
std::vector<EnumMember> ReadEnumMembers(std::string_view signature, int firstValue);

template <auto... Values>
const char* EnumSignature() {
    return __PRETTY_FUNCTION__;
}

/// In rising order of value.
template <ScopedEnum E>
std::span<const EnumMember> EnumMembers() {
    constexpr int first = EnumRange<E>.first;
    static const std::vector<EnumMember> members = []<int... Offsets>(std::integer_sequence<int, Offsets...>) {
        return ReadEnumMembers(EnumSignature<static_cast<E>(first + Offsets)...>(), first);
    }(std::make_integer_sequence<int, EnumRange<E>.second - first + 1>{});
    return members;
}

/// The member's name, or the number when it is no member.
template <ScopedEnum E>
std::string EnumName(E value) {
    for (const EnumMember& member : EnumMembers<E>()) {
        if (member.value == static_cast<int>(value)) return std::string(member.name);
    }
    return std::to_string(static_cast<int>(value));
}

template <ScopedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    for (const EnumMember& member : EnumMembers<E>()) {
        if (member.name == name) return static_cast<E>(member.value);
    }
    return std::nullopt;
}

template <ScopedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const EnumMember& member : EnumMembers<E>()) values.push_back(static_cast<E>(member.value));
    return values;
}

}  // namespace glimmer::inline platform

template <glimmer::ScopedEnum E>
struct fmt::formatter<E> : fmt::formatter<fmt::string_view> {
    auto format(E value, fmt::format_context& context) const {
        return fmt::formatter<fmt::string_view>::format(glimmer::EnumName(value), context);
    }
};
