#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/enum.h"
#include "platform/runtime/random.h"
#include "platform/text/strings.h"

namespace glimmer::inline foundation {

namespace ListExtensions {

/// The first index for which `predicate(element, param)` holds, or -1.
int IndexOf(const auto& source, const auto& predicate, const auto& param) {
    const auto found = std::ranges::find_if(source, [&](const auto& element) { return predicate(element, param); });
    return found == source.end() ? -1 : static_cast<int>(std::distance(source.begin(), found));
}

bool IsEmpty(const auto& source) {
    return source.empty();
}

/// The empty value for an empty list.
template <class List>
List::value_type LastElement(const List& source) {
    return source.empty() ? typename List::value_type{} : source.back();
}

/// Throws on an empty list.
auto RandomElement(const auto& source) {
    return Random::Rules().Pick(source);
}

void SwapElements(auto& list, int i, int j) {
    std::ranges::swap(list.at(i), list.at(j));
}

/// `rng(min, max)` must exclude `max`.
void Shuffle(auto& list, const std::function<int(int, int)>& rng) {
    if (!rng) throw std::invalid_argument("rng");
    for (int n = static_cast<int>(list.size()); n >= 2; --n) SwapElements(list, n - 1, rng(0, n));
}

/// "[1, 2, 3]".
std::string ToPrettyString(const auto& sequence) {
    return "[" + Join(sequence, ", ") + "]";
}

template <class List>
const List& UseIfEmpty(const List& source [[clang::lifetimebound]], const List& ifEmpty [[clang::lifetimebound]]) {
    return source.empty() ? ifEmpty : source;
}

}  // namespace ListExtensions

namespace EnumExtensions {

template <ScopedEnum E>
constexpr int AsInt(E value) {
    return static_cast<int>(value);
}

/// In rising order, but negative members last.
template <ScopedEnum E>
std::vector<E> Elements() {
    std::vector<E> values = EnumValues<E>();
    std::ranges::sort(values, {}, [](E value) { return static_cast<unsigned>(value); });
    return values;
}

}  // namespace EnumExtensions

}  // namespace glimmer::inline foundation
