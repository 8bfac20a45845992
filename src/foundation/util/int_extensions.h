#pragma once

namespace glimmer::inline foundation {

namespace IntExtensions {

/// `n` itself if it is a multiple of `m`. A negative `n` goes one multiple further up than the nearest.
constexpr int ToNextMultipleOf(int n, int m) {
    return n % m == 0 ? n : m * (n / m + 1);
}

}  // namespace IntExtensions

}  // namespace glimmer::inline foundation
