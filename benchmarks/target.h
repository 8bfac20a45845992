#pragma once

#include <string>

#include <benchmark/benchmark.h>

namespace glimmer {

/// Sets a figure beside the target it must meet, for scripts/bench to judge. A figure named "time" is the benchmark's
/// own time for one iteration, in its unit.
inline void AtMost(benchmark::State& state, const std::string& figure, double target) {
    state.counters[figure + ".max"] = target;
}

inline void AtLeast(benchmark::State& state, const std::string& figure, double target) {
    state.counters[figure + ".min"] = target;
}

}  // namespace glimmer
