/*
 * Drives the life of components: creation, start, per-frame updates and destruction. New
 * components wait in a queue until they are started, which also enters them in the update lists
 * for the hooks they have. Destruction is deferred: doomed objects and components gather in lists
 * until a sweep condemns them, runs their last hooks and only then frees them. Unloading a scene
 * dooms its roots and sweeps at once.
 */
#include "platform/runtime/world.h"

#include <stdexcept>

#include "platform/runtime/faults.h"
#include "platform/runtime/time.h"

namespace glimmer::inline platform {
namespace {

World* current = nullptr;

}  // namespace

World& World::Current() {
    if (!current) throw std::logic_error("scene objects need a runtime");
    return *current;
}

World::World() {
    current = this;
}

World::~World() {
    current = nullptr;
}

// Two passes, so that every component in the list is created before the first is enabled.
void World::Wake(const std::vector<Component*>& components) {
    for (Component* component : components) component->Create();
    for (Component* component : components) component->Refresh();
}

void World::StartPending() {
    while (!pendingStarts.empty()) {
        // `OnStart` may queue more components. They go into the emptied queue, not the one being
        // walked, and the outer loop starts them in this same call.
        for (const auto& component : std::exchange(pendingStarts, {})) {
            if (!component->active || component->started || component->IsDoomed()) continue;
            component->started = true;
            if (component->hooks.fixedUpdate) fixedUpdates.push_back(component.get());
            if (component->hooks.update) updates.push_back(component.get());
            if (component->hooks.lateUpdate) lateUpdates.push_back(component.get());
            component->RunHook(&Component::OnStart);
        }
    }
}

void World::RunUpdates(const std::vector<Component*>& list, void (Component::*hook)()) {
    // Comes before the loop because it may append to `list`; what starts here gets its first
    // update in the same pass.
    StartPending();
    for (Component* component : list) {
        if (component->active) component->RunHook(hook);
    }
}

void World::Broadcast(const std::function<void(Component&)>& notify) {
    // Gathered up front, so a hook that changes the tree does not disturb the walk.
    std::vector<Component*> all;
    for (const SceneObject* root : roots) root->Collect(all, true);
    for (Component* component : all) {
        if (!component->created || !component->object->IsActive()) continue;
        Faults::Contain("a pause, focus or quit hook", [&] { notify(*component); });
    }
}

void World::Sweep() {
    std::erase_if(fuses, [](const Fuse& fuse) {
        if (fuse.object && Time::Scaled() >= fuse.time) fuse.object->Destroy();
        // A fuse goes once its object is gone or doomed, whether by this fuse or by something
        // else.
        return !fuse.object || fuse.object->doomed;
    });

    std::vector<SceneObject*> objects;
    Components components;
    // The hooks may doom more. Nothing is freed until all have run, so that each can still reach the others.
    while (!doomedObjects.empty() || !doomedComponents.empty()) {
        // Marks where this round begins. If round one condemned three components and their hooks
        // doom a fourth, round two handles only index 3 onwards.
        const size_t first = components.size();
        for (SceneObject* object : std::exchange(doomedObjects, {})) Condemn(*object, objects, components);
        for (const auto& component : std::exchange(doomedComponents, {})) Condemn(component, components);

        const std::span batch = std::span(components).subspan(first);
        for (const auto& component : batch) {
            component->StopAllRoutines();
            component->Refresh();
        }
        for (const auto& component : batch) {
            if (component->created) component->RunHook(&Component::OnDestroy);
        }
    }
    if (!objects.empty() || !components.empty()) Release(objects, components);
}

void World::Condemn(SceneObject& object, std::vector<SceneObject*>& objects, Components& components) {
    // An object doomed both by itself and through its parent is listed once, and so deleted once.
    if (object.dying) return;
    object.doomed = object.dying = true;
    objects.push_back(&object);
    for (const auto& component : object.components) Condemn(component, components);
    for (SceneObject* child : object.children) Condemn(*child, objects, components);
}

void World::Condemn(const std::shared_ptr<Component>& component, Components& components) {
    if (component->dying) return;
    component->doomed = component->dying = true;
    components.push_back(component);
}

void World::Release(const std::vector<SceneObject*>& objects, const Components& components) {
    for (auto* list : {&fixedUpdates, &updates, &lateUpdates}) {
        std::erase_if(*list, [](const Component* component) { return component->dying; });
    }
    for (const auto& component : components) {
        // Only a component whose object lives on needs unlinking; otherwise the whole object goes
        // below.
        if (!component->object->dying) std::erase(component->object->components, component);
        component->object = nullptr;
        component->EndLife();
    }
    for (SceneObject* object : objects) {
        // Likewise, only the top of a dying subtree is taken out of its siblings' list.
        if (!object->parent || !object->parent->dying) std::erase(object->Siblings(), object);
    }
    for (SceneObject* object : objects) delete object;
}

void World::Unload(bool evenPersistent) {
    unloading = true;
    for (SceneObject* root : roots) {
        // Persistence counts on roots only; a child shares the fate of its root.
        if (evenPersistent || !root->persistent) root->Destroy();
    }
    Sweep();
    unloading = false;
}

}  // namespace glimmer::inline platform
