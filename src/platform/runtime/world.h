#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/component.h"

namespace glimmer::inline platform {

/// Owns every scene object, calls the hooks of a frame and carries out destruction. Internal to the runtime.
class World {
public:
    static World& Current();

    World();
    ~World();

    /// Creates whatever is newly shown among `components`, then enables or disables each.
    static void Wake(const std::vector<Component*>& components);

    void StartPending();
    void FixedUpdate() { RunUpdates(fixedUpdates, &Component::FixedUpdate); }
    void Update() { RunUpdates(updates, &Component::Update); }
    void LateUpdate() { RunUpdates(lateUpdates, &Component::LateUpdate); }
    /// To every component that was created, on an object that is shown.
    void Broadcast(const std::function<void(Component&)>& notify);

    /// Destroys all that is doomed.
    void Sweep();
    /// Destroys the scene at once, with whatever its destroy hooks make.
    void Unload(bool evenPersistent);

    std::vector<SceneObject*> roots;
    int objectCount = 0;

private:
    friend class Component;
    friend class SceneObject;

    using Components = std::vector<std::shared_ptr<Component>>;

    struct Fuse {
        Ref<SceneObject> object;
        double time;
    };

    void RunUpdates(const std::vector<Component*>& list, void (Component::*hook)());
    static void Condemn(SceneObject& object, std::vector<SceneObject*>& objects, Components& components);
    static void Condemn(const std::shared_ptr<Component>& component, Components& components);
    void Release(const std::vector<SceneObject*>& objects, const Components& components);

    Components pendingStarts, doomedComponents;
    std::vector<SceneObject*> doomedObjects;
    std::vector<Component*> fixedUpdates, updates, lateUpdates;
    std::vector<Fuse> fuses;
    bool unloading = false;
};

}  // namespace glimmer::inline platform
