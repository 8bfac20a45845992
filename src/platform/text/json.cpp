/*
 * Cuts the written-out field list of a JSON record into names, one per call, and puts an element's
 * index into an error passing outwards.
 */
#include "platform/text/json.h"

#include <algorithm>

namespace glimmer::inline platform::json_detail {

std::string_view TakeName(std::string_view& names) {
    size_t end = 0;
    // Commas inside parentheses do not split, so `JsonKey("b", c), d` yields `JsonKey("b", c)`
    // first.
    for (int depth = 0; end < names.size() && (depth > 0 || names[end] != ','); ++end) {
        if (names[end] == '(') ++depth;
        if (names[end] == ')') --depth;
    }
    const std::string_view name = names.substr(0, end);
    names.remove_prefix(std::min(names.find_first_not_of(", ", end), names.size()));
    return name;
}

void ThrowInside(const JsonError& error, size_t index) {
    throw error.Inside(fmt::format("[{}]", index));
}

}  // namespace glimmer::inline platform::json_detail
