/*
 * Builds delayed calls, single-slot routines and awaitable tasks on routines that a host component
 * runs.
 */
#include "foundation/routines/behaviour_extensions.h"

#include "platform/runtime/time.h"

namespace glimmer::inline foundation {

namespace {

// Both parameters are taken by value, so the callback lives in the coroutine's frame across the
// waits. The deadline is tested before the first wait, so one already reached needs no frame.
Routine RunDelayedRoutine(double deadline, std::function<void()> callback) {
    while (Time::Scaled() < deadline) co_await WaitFor::NextFrame();
    callback();
}

Routine CompleteAfter(RoutineHandle routine, TaskSource<bool> source) {
    co_await routine;
    source.SetResult(true);
}

}  // namespace

RoutineHandle BehaviourExtensions::RunDelayed(Component* host, double delay, std::function<void()> callback) {
    return host->StartRoutine(RunDelayedRoutine(Time::Scaled() + delay, std::move(callback)));
}

RoutineHandle BehaviourExtensions::StartSingleRoutine(Component* host, RoutineHandle& slot, Routine routine) {
    // Stopped before the slot is overwritten, since the slot's handle to the old routine is lost
    // then.
    slot.Stop();
    return slot = host->StartRoutine(std::move(routine));
}

Task<bool> RoutineExtensions::AsTask(RoutineHandle routine, Component* host) {
    TaskSource<bool> source;
    // The routine gets a copy of the source; both copies stand for the same task.
    host->StartRoutine(CompleteAfter(std::move(routine), source));
    return source.GetTask();
}

}  // namespace glimmer::inline foundation
