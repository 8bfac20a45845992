/*
 * Offers a colour's `WithAlpha` as a free function; the caller's colour, passed by value, stays
 * unchanged.
 */
#pragma once

#include "platform/runtime/math.h"

namespace glimmer::inline foundation {

namespace ColorExtensions {

constexpr Color SetAlpha(Color color, float value) {
    return color.WithAlpha(value);
}

}  // namespace ColorExtensions

}  // namespace glimmer::inline foundation
