#pragma once

#include <algorithm>
#include <cmath>
#include <span>

namespace glimmer {

// Measures of a captured mix, whose samples are left and right in turn.

inline float Peak(std::span<const float> mix) {
    float peak = 0;
    for (const float sample : mix) peak = std::max(peak, std::abs(sample));
    return peak;
}

/// The largest step from one sample to the next on the same side. A click is a large one.
inline float LargestStep(std::span<const float> mix) {
    float largest = 0;
    for (std::size_t i = 2; i < mix.size(); ++i) largest = std::max(largest, std::abs(mix[i] - mix[i - 2]));
    return largest;
}

}  // namespace glimmer
