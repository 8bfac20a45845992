/*
 * Times one step of a runtime that holds 1000 bare components, 100 of them with a pending timer,
 * and holds the result against the target.
 */
#include <benchmark/benchmark.h>

#include "benchmarks/target.h"
#include "platform/runtime/component.h"
#include "platform/runtime/runtime.h"

namespace glimmer {
namespace {

/// Target: 20 microseconds.
void IdleFrame(benchmark::State& state) {
    const VirtualClock clock({});
    Runtime runtime(clock, {.repeatable = true});
    for (int i = 0; i < 1000; ++i) {
        Component& component = SceneObject::Create("Idle").Add<Component>();
        // A delay this long keeps the timers pending throughout the timed steps.
        if (i < 100) component.After(1e9, [] {});
    }
    for (auto _ : state) runtime.Step(1.0 / 60);
    AtMost(state, "time", 20);
}
BENCHMARK(IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace glimmer
