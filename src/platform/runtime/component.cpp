/*
 * Runs a component's life from its flags: Refresh creates it if it can, then compares what the
 * switches want with `active` and calls the matching hook. Destroy only marks it and queues it
 * with the current World, while started routines are kept as handles so they can be stopped
 * together.
 */
#include "platform/runtime/component.h"

#include "platform/runtime/faults.h"
#include "platform/runtime/log.h"
#include "platform/runtime/strand.h"
#include "platform/runtime/type_name.h"
#include "platform/runtime/world.h"

namespace glimmer::inline platform {
namespace {

Routine CallAfter(double seconds, std::function<void()> callback) {
    co_await WaitFor::Seconds(seconds);
    callback();
}

}  // namespace

void Component::SetEnabled(bool value) {
    enabled = value;
    if (object) Refresh();
}

void Component::Destroy() {
    // The exchange lets only the first call through, so the component is queued for removal once.
    if (std::exchange(doomed, true)) return;
    World::Current().doomedComponents.push_back(shared_from_this());
}

bool Component::IsDoomed() const {
    return doomed || object->IsDoomed();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (dying) return {};
    if (!object->IsActive()) {
        Log::Warning("{} cannot start a routine: {} is hidden", TypeName(typeid(*this)), object->Path());
        return {};
    }
    // Finished routines are swept out here, so the list doesn't grow with every routine ever
    // started.
    std::erase_if(routines, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
    const auto strand = Strand::ForRoutine(std::move(routine));
    // Listed before it runs, so that hiding the object from inside it ends it too.
    routines.emplace_back(strand);
    strand->Resume();
    return RoutineHandle(strand);
}

RoutineHandle Component::After(double seconds, std::function<void()> callback) {
    return StartRoutine(CallAfter(seconds, std::move(callback)));
}

void Component::StopAllRoutines() {
    // The member is emptied first, so nothing that stopping sets off can alter the vector being
    // walked.
    for (const RoutineHandle& handle : std::exchange(routines, {})) handle.Stop();
}

void Component::RunHook(void (Component::*hook)()) {
    try {
        (this->*hook)();
    } catch (...) {
        Faults::Report(TypeName(typeid(*this)), std::current_exception());
    }
}

void Component::Create() {
    if (created || !object->IsActive() || object->IsHeld() || IsDoomed()) return;
    // Set before the hook, so a Refresh from inside `OnCreate` can't run it again.
    created = true;
    RunHook(&Component::OnCreate);
}

void Component::Refresh() {
    Create();
    const bool wanted = enabled && created && !dying && object->IsActive();
    if (wanted == active) return;
    // A duplicate that removed itself when it was created must not go on to subscribe or start.
    if (wanted && !started && IsDoomed()) return;

    // Also set before the hook: a component that disables itself in `OnEnable` gets its
    // `OnDisable` at once, nested in that call.
    active = wanted;
    if (active && !started) World::Current().pendingStarts.push_back(shared_from_this());
    RunHook(active ? &Component::OnEnable : &Component::OnDisable);
}

}  // namespace glimmer::inline platform
