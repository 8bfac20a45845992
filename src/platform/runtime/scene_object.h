#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/math.h"
#include "platform/runtime/ref.h"

namespace glimmer::inline platform {

class Component;
class SceneObject;

/// A recipe for an object: a function that adds its components and children. No hook runs until it has returned.
struct Template {
    std::string name;
    std::function<void(SceneObject&)> build;

    explicit operator bool() const { return build != nullptr; }
};

/// Which of the frequent hooks a component's class overrides.
struct OverriddenHooks {
    bool fixedUpdate = false, update = false, lateUpdate = false, moved = false;
};

/// A named node of the scene tree: a transform, its components and its children. Include component.h to use it.
class SceneObject final : public Tracked {
public:
    /// An empty object at the top of the scene.
    static SceneObject& Create(std::string name);
    /// `parent` may be null.
    static SceneObject& Instantiate(const Template& recipe, SceneObject* parent = nullptr);
    /// The object stands at this world position before its hooks run.
    static SceneObject& Instantiate(const Template& recipe, Vec2 position, SceneObject* parent = nullptr);

    std::string name;
    std::string tag;

    /// Hooks must be public. Inside a template or scene builder the hooks wait for its end, so the component can be
    /// filled in first. On a live, shown object `OnCreate` and `OnEnable` run inside this call.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        std::shared_ptr<T> component(new T(std::forward<Args>(args)...));
        Attach(component, {.fixedUpdate = IsOverride(&T::FixedUpdate),
                           .update = IsOverride(&T::Update),
                           .lateUpdate = IsOverride(&T::LateUpdate),
                           .moved = IsOverride(&T::OnMoved)});
        return *component;
    }

    /// The first component that is a `T` (a class or an interface), or null.
    template <class T>
    T* Get() const {
        for (const auto& component : components) {
            if (T* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    /// As `Get`, but a missing component throws.
    template <class T>
    T& Require() const {
        T* found = Get<T>();
        if (!found) ThrowMissing(typeid(T));
        return *found;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> found;
        Collect(found, false);
        return found;
    }
    /// This object and everything under it, hidden or not, depth first.
    template <class T>
    std::vector<T*> GetAllInChildren() const {
        std::vector<T*> found;
        Collect(found, true);
        return found;
    }
    template <class T>
    T* GetInChildren() const {
        T* found = Get<T>();
        for (auto child = children.begin(); !found && child != children.end(); ++child) {
            found = (*child)->GetInChildren<T>();
        }
        return found;
    }
    /// This object or the nearest above it.
    template <class T>
    T* GetInParents() const {
        T* found = Get<T>();
        return found || !parent ? found : parent->GetInParents<T>();
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return components; }

    SceneObject& AddChild(std::string childName, Vec2 localPosition = {});
    SceneObject& AddChild(const Template& recipe) { return Instantiate(recipe, this); }
    SceneObject* Parent() const { return parent; }
    /// Null makes it a top object. It becomes the last child.
    void SetParent(SceneObject* newParent, bool keepWorldTransform = true);
    /// Copy the list before a loop that adds, moves or reorders children.
    const std::vector<SceneObject*>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    SceneObject& Child(int index) const { return *children.at(index); }
    int SiblingIndex() const;
    /// Clamped to the siblings there are.
    void SetSiblingIndex(int index);
    /// By a path such as "Top/Score", hidden or not; null if there is none.
    SceneObject* Find(std::string_view path) const;
    /// The names from the top of the scene down, joined by slashes.
    std::string Path() const;
    /// True for the object itself too.
    bool IsWithin(const SceneObject& ancestor) const;

    /// Enable and disable hooks run inside this call. Hiding ends the routines of everything hidden.
    void SetActive(bool value);
    bool IsActiveSelf() const { return activeSelf; }
    /// Active itself, and so is everything above it.
    bool IsActive() const { return activeInScene; }

    /// Takes effect at the end of the frame, for its children too.
    void Destroy();
    /// Game-time seconds; the count goes on while the object is hidden.
    void DestroyAfter(double seconds);
    bool IsDoomed() const { return doomed || (parent && parent->IsDoomed()); }
    /// Makes it a top object that scene changes leave alone.
    void KeepAcrossScenes();

    Vec2 LocalPosition() const { return localPosition; }
    float LocalRotation() const { return localRotation; }
    Vec2 LocalScale() const { return localScale; }
    void SetLocalPosition(Vec2 value);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec2 value);
    void SetLocalScale(float value) { SetLocalScale({value, value}); }

    Vec2 Position() const { return ToWorld().origin; }
    float Rotation() const;
    Vec2 Scale() const;
    void SetPosition(Vec2 value);
    void SetRotation(float degrees);

    const Affine& ToWorld() const {
        if (moved) Recompute();
        return toWorld;
    }
    Vec2 LocalToWorld(Vec2 point) const { return ToWorld().Point(point); }
    Vec2 WorldToLocal(Vec2 point) const { return ToWorld().Inverse().Point(point); }

private:
    friend class Component;
    friend class World;

    SceneObject(std::string name, SceneObject* parent);
    ~SceneObject() override;

    template <class Owner>
    static constexpr bool IsOverride(void (Owner::*)()) {
        return !std::same_as<Owner, Component>;
    }

    template <class T>
    void Collect(std::vector<T*>& found, bool deep) const {
        for (const auto& component : components) {
            if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
        if (!deep) return;
        for (const SceneObject* child : children) child->Collect(found, true);
    }

    [[noreturn]] void ThrowMissing(const std::type_info& type) const;
    void Attach(std::shared_ptr<Component> component, OverriddenHooks hooks);
    std::vector<SceneObject*>& Siblings() const;
    bool IsHeld() const;
    void Build(const Template& recipe, const Vec2* position);
    void SpreadActivity(std::vector<Component*>& affected);
    void RefreshActivity();
    void MarkMoved();
    void MarkRearranged();
    void Recompute() const;

    SceneObject* parent;
    /// Objects belong to the world, whose sweep deletes them.
    std::vector<SceneObject*> children;
    std::vector<std::shared_ptr<Component>> components;
    Vec2 localPosition, localScale{1, 1};
    float localRotation = 0;
    mutable Affine toWorld;
    mutable bool moved = true;
    bool activeSelf = true, activeInScene = true, doomed = false, dying = false, persistent = false;
    /// Still being built: no hook may start under it.
    bool held = false;
};

}  // namespace glimmer::inline platform
