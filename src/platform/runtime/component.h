#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/ref.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/scene_object.h"

namespace glimmer::inline platform {

/// One piece of behaviour on a scene object; made by `SceneObject::Add`. An exception in a hook ends only that call.
class Component : public Tracked, public std::enable_shared_from_this<Component> {
public:
    /// Throws in the constructor and after destruction.
    SceneObject& Object() const { return *object; }

    /// The component's own switch.
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// True from `OnEnable` to `OnDisable`: switched on, on an object that is shown.
    bool IsActive() const { return active; }

    /// Removes this component, not its object, at the end of the frame.
    void Destroy();
    /// True from the call to destroy it or its object.
    bool IsDoomed() const;

    /// What a newcomer does that finds its singleton slot held by another that is not doomed.
    enum class Duplicate {
        DestroysItself,     ///< the holder keeps the slot, and the newcomer removes itself
        DestroysItsObject,  ///< the holder keeps the slot, and the newcomer removes its whole object
        StandsAside,        ///< the holder keeps the slot, and the newcomer lives on without it
        TakesOver,          ///< the newcomer takes the slot, and the one before lives on without it
        Replaces,           ///< the newcomer takes the slot, and the one before removes itself
    };

    /// The one way to take a singleton slot. The slot is a `Ref`, so it reads empty once its holder has gone with its
    /// scene. The answer is whether this component holds the slot afterwards; claiming again what it holds already is
    /// true. `duplicate` says what happens when another holds it.
    template <class Self>
    bool ClaimSlot(Ref<Self>& slot, Duplicate duplicate = Duplicate::DestroysItself) {
        if (slot && slot.Get() != this && !slot->IsDoomed()) {
            switch (duplicate) {
                case Duplicate::DestroysItself: Destroy(); return false;
                case Duplicate::DestroysItsObject: Object().Destroy(); return false;
                case Duplicate::StandsAside: return false;
                case Duplicate::TakesOver: break;
                case Duplicate::Replaces: slot->Destroy(); break;
            }
        }
        slot = static_cast<Self*>(this);
        return true;
    }

    /// Empties the slot if this component holds it, so that one leaving never takes a newer holder's slot along.
    template <class Self>
    void ReleaseSlot(Ref<Self>& slot) const {
        if (slot.Get() == this) slot = {};
    }

    /// Runs `routine` at once up to its first wait. It ends when the object is hidden or the component destroyed (not
    /// when the component is merely disabled). On a hidden object nothing starts and the handle is empty.
    RoutineHandle StartRoutine(Routine routine);
    /// Calls back after game-time seconds, a frame at the least, as a routine of this component.
    RoutineHandle After(double seconds, std::function<void()> callback);
    void StopAllRoutines();

    /// When the object is first shown, before any `OnEnable` of the same scene or template.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first update.
    virtual void OnStart() {}
    /// Before each physics step. The three updates cost nothing unless overridden.
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    /// Only if `OnCreate` ran. Everything that goes in the same sweep can still be reached.
    virtual void OnDestroy() {}

    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

    /// The object's world transform has changed since it was last read. Only take note: don't read or change it here.
    virtual void OnMoved() {}
    /// The object is leaving or has taken a place among its parent's shown children. Only take note, as above.
    virtual void OnRearranged() {}

private:
    friend class SceneObject;
    friend class World;

    void RunHook(void (Component::*hook)());
    void Create();
    /// Runs `OnEnable` or `OnDisable` if the switches call for it.
    void Refresh();

    Ref<SceneObject> object;
    std::vector<RoutineHandle> routines;
    OverriddenHooks hooks;
    bool enabled = true, active = false, created = false, started = false, doomed = false, dying = false;
};

}  // namespace glimmer::inline platform
