#pragma once

#include <string>

#include <benchmark/benchmark.h>

#include "platform/runtime/math.h"

namespace glimmer {

/// The size of the window that the game's CPU is measured in, on the software renderer.
inline constexpr Vec2i WindowSize{513, 912};

/// Sets a figure beside the target it must meet, for scripts/bench to judge. A figure named "time" is the benchmark's
/// own time for one iteration, in its unit.
inline void AtMost(benchmark::State& state, const std::string& figure, double target) {
    state.counters[figure + ".max"] = target;
}

inline void AtLeast(benchmark::State& state, const std::string& figure, double target) {
    state.counters[figure + ".min"] = target;
}

}  // namespace glimmer
