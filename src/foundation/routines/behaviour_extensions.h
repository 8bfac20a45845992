#pragma once

#include <functional>

#include "platform/runtime/component.h"
#include "platform/runtime/task.h"

namespace glimmer::inline foundation {

namespace BehaviourExtensions {

/// Takes the slot as `Component::ClaimSlot` does, and keeps the component's object across scenes. If another holds the
/// slot the answer is false, and the newcomer is destroyed, alone or with its object.
///
///     if (!BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance)) return;
template <class T>
bool MakeSingleton(std::type_identity_t<T>* component, Ref<T>& slot, bool destroyOtherObject = false) {
    using enum Component::Duplicate;
    if (!component->ClaimSlot(slot, destroyOtherObject ? DestroysItsObject : DestroysItself)) return false;
    component->Object().KeepAcrossScenes();
    return true;
}

template <class T>
bool MakeSingletonDestroyOthers(std::type_identity_t<T>* component, Ref<T>& slot) {
    return MakeSingleton(component, slot, true);
}

/// Calls back after game-time seconds. Unlike `Component::After`, a delay of 0 or less calls back inside this call.
RoutineHandle RunDelayed(Component* host, double delay, std::function<void()> callback);

inline void SafeStopRoutine(const RoutineHandle& handle) {
    handle.Stop();
}

/// Stops the routine in `slot`, and starts this one in its place.
RoutineHandle StartSingleRoutine(Component* host, RoutineHandle& slot, Routine routine);

}  // namespace BehaviourExtensions

namespace RoutineExtensions {

/// A task that ends with true when the routine has ended.
Task<bool> AsTask(RoutineHandle routine, Component* host);

}  // namespace RoutineExtensions

}  // namespace glimmer::inline foundation
