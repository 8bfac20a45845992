/*
 * Maintains the scene tree: who is whose child, what is shown, where things stand and when they
 * go. Changes are recorded on the nodes first, and components are woken afterwards, once the tree
 * is consistent. World transforms are computed lazily: a move marks the whole subtree, and the
 * next read recomputes from the top down. Destruction only queues an object with the world, whose
 * sweep deletes it later. Templates hold back the hooks of everything under them until they are
 * built.
 */
#include "platform/runtime/scene_object.h"

#include <stdexcept>

#include "platform/runtime/component.h"
#include "platform/runtime/time.h"
#include "platform/runtime/type_name.h"
#include "platform/runtime/world.h"

namespace glimmer::inline platform {

SceneObject::SceneObject(std::string name, SceneObject* parent)
    : name(std::move(name)), parent(parent), activeInScene(!parent || parent->activeInScene) {
    World& world = World::Current();
    ++world.objectCount;
    Siblings().push_back(this);
    // An object born under a dying parent, or at the top of an unloading world, is doomed from the
    // start.
    if (parent ? parent->dying : world.unloading) Destroy();
}

SceneObject::~SceneObject() {
    --World::Current().objectCount;
}

SceneObject& SceneObject::Create(std::string name) {
    return *new SceneObject(std::move(name), nullptr);
}

SceneObject& SceneObject::Instantiate(const Template& recipe, SceneObject* parent) {
    auto& object = *new SceneObject(recipe.name, parent);
    object.Build(recipe, nullptr);
    return object;
}

SceneObject& SceneObject::Instantiate(const Template& recipe, Vec2 position, SceneObject* parent) {
    auto& object = *new SceneObject(recipe.name, parent);
    object.Build(recipe, &position);
    return object;
}

void SceneObject::Build(const Template& recipe, const Vec2* position) {
    held = true;
    try {
        if (!recipe) throw std::invalid_argument("instantiated an empty template");
        recipe.build(*this);
    } catch (...) {
        // `held` stays true here, so no hook starts on the half-built object while it waits for
        // the sweep.
        Destroy();
        throw;
    }
    // Placed before the hold ends, so the first hooks already see the final position.
    if (position) SetPosition(*position);
    held = false;
    // In a nested template an outer object is still held. Its own `Build` then wakes these
    // components along with the rest.
    if (!IsHeld()) World::Wake(GetAllInChildren<Component>());
}

void SceneObject::ThrowMissing(const std::type_info& type) const {
    throw std::logic_error(Path() + " has no " + TypeName(type));
}

void SceneObject::Attach(std::shared_ptr<Component> component, OverriddenHooks hooks) {
    component->object = this;
    component->hooks = hooks;
    components.push_back(component);
    if (dying) component->Destroy();
    // Comes last, when the owner, the hook flags and any destruction are already in place.
    component->Refresh();
}

SceneObject& SceneObject::AddChild(std::string childName, Vec2 childPosition) {
    auto& child = *new SceneObject(std::move(childName), this);
    child.localPosition = childPosition;
    return child;
}

std::vector<SceneObject*>& SceneObject::Siblings() const {
    return parent ? parent->children : World::Current().roots;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldTransform) {
    // `IsWithin` counts the object itself, so making it its own parent throws as well.
    if (newParent && newParent->IsWithin(*this)) throw std::invalid_argument(Path() + " cannot go under itself");
    // Read before relinking, as all of these are worked out through the old parent. Reading the
    // position also clears `moved`, without which `MarkMoved` below would return early and tell no
    // one.
    const Vec2 position = Position(), scale = Scale();
    const float rotation = Rotation();
    const bool wasHeld = IsHeld();

    // Components are told twice, once while the old parent is still linked and once under the new
    // one.
    MarkRearranged();
    std::erase(Siblings(), this);
    parent = newParent;
    Siblings().push_back(this);
    MarkRearranged();
    MarkMoved();

    if (keepWorldTransform) {
        SetPosition(position);
        SetRotation(rotation);
        const Vec2 above = parent ? parent->Scale() : Vec2{1, 1};
        // Under a parent scaled to 2, a world scale of 1 becomes a local 0.5. If the parent is
        // flat on either axis, the local scale is left as it was.
        if (above.x != 0 && above.y != 0) SetLocalScale(scale / above);
    }
    if (parent && parent->dying) Destroy();
    RefreshActivity();
    // Leaving a tree under construction ends the hold, and the old tree's `Build` will no longer
    // reach these components.
    if (wasHeld && !IsHeld()) World::Wake(GetAllInChildren<Component>());
}

int SceneObject::SiblingIndex() const {
    return static_cast<int>(std::ranges::find(Siblings(), this) - Siblings().begin());
}

void SceneObject::SetSiblingIndex(int index) {
    std::vector<SceneObject*>& siblings = Siblings();
    std::erase(siblings, this);
    // The limit is taken after the removal: among three siblings, index 9 becomes 2, the last
    // place.
    siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
    MarkRearranged();
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    for (SceneObject* child : children) {
        if (child->name != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return child;
        // A failed branch does not end the search. With two children named "Top", "Top/Score" is
        // also sought under the second.
        if (SceneObject* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::string SceneObject::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

bool SceneObject::IsHeld() const {
    return held || (parent && parent->IsHeld());
}

void SceneObject::SetActive(bool value) {
    if (std::exchange(activeSelf, value) != value) MarkRearranged();
    RefreshActivity();
}

void SceneObject::RefreshActivity() {
    std::vector<Component*> affected;
    // Flags are updated through the whole subtree before any component is acted on, so hooks see
    // the final activity everywhere.
    SpreadActivity(affected);
    if (!activeInScene) {
        for (Component* component : affected) component->StopAllRoutines();
    }
    World::Wake(affected);
}

void SceneObject::SpreadActivity(std::vector<Component*>& affected) {
    const bool shown = activeSelf && (!parent || parent->activeInScene);
    // Stops where nothing changes. Activating a child of a hidden parent leaves `shown` false, so
    // nothing is collected and its subtree is skipped.
    if (shown == activeInScene) return;
    activeInScene = shown;
    for (const auto& component : components) affected.push_back(component.get());
    for (SceneObject* child : children) child->SpreadActivity(affected);
}

void SceneObject::Destroy() {
    // Queued once at most. Children are not queued here; `IsDoomed` finds their fate by looking
    // upwards.
    if (std::exchange(doomed, true)) return;
    World::Current().doomedObjects.push_back(this);
    MarkRearranged();
}

void SceneObject::DestroyAfter(double seconds) {
    // Or rounding would pick the frame, by how long the game has been running.
    constexpr double Tolerance = 1e-6;
    // Called at time 2 with 1 second, this sets the fuse to 2.999999, so a clock that sums to just
    // under 3 still sets it off.
    World::Current().fuses.push_back({this, Time::Scaled() + seconds - Tolerance});
}

void SceneObject::KeepAcrossScenes() {
    persistent = true;
    if (parent) SetParent(nullptr);
}

void SceneObject::SetLocalPosition(Vec2 value) {
    if (std::exchange(localPosition, value) != value) MarkMoved();
}

void SceneObject::SetLocalRotation(float degrees) {
    if (std::exchange(localRotation, degrees) != degrees) MarkMoved();
}

void SceneObject::SetLocalScale(Vec2 value) {
    if (std::exchange(localScale, value) != value) MarkMoved();
}

float SceneObject::Rotation() const {
    return parent ? parent->Rotation() + localRotation : localRotation;
}

Vec2 SceneObject::Scale() const {
    // Multiplies axis by axis and ignores rotation, so (2, 1) above (3, 3) gives (6, 3).
    return parent ? parent->Scale() * localScale : localScale;
}

void SceneObject::SetPosition(Vec2 value) {
    // Under a parent scaled to zero, `WorldToLocal` gives zero, so the requested position is lost.
    SetLocalPosition(parent ? parent->WorldToLocal(value) : value);
}

void SceneObject::SetRotation(float degrees) {
    // To face 90 degrees under a parent at 30, the local angle becomes 60.
    SetLocalRotation(parent ? degrees - parent->Rotation() : degrees);
}

// Everything under a moved object is marked too, so a second move before the next read costs nothing.
void SceneObject::MarkMoved() {
    // Relies on a marked object having only marked objects below it. `Recompute` keeps this true
    // by clearing the ancestors before the object itself.
    if (std::exchange(moved, true)) return;
    for (const auto& component : components) {
        if (component->hooks.moved) component->OnMoved();
    }
    for (SceneObject* child : children) child->MarkMoved();
}

void SceneObject::MarkRearranged() {
    for (const auto& component : components) component->OnRearranged();
}

void SceneObject::Recompute() const {
    const Affine local = Affine::From(localPosition, localRotation, localScale);
    // The parent's `ToWorld` refreshes itself first if needed. The local transform applies first,
    // then the parent's.
    toWorld = parent ? parent->ToWorld() * local : local;
    moved = false;
}

}  // namespace glimmer::inline platform
