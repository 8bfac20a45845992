#pragma once

#include <deque>

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::inline foundation {

class PooledBehaviour;

/// The hidden, reusable copies of one template. A pool only grows, and goes with its scene.
class Pool : public Component {
public:
    /// The template's pool, made empty on first use. Templates are told apart by name, and must put a
    /// `PooledBehaviour` on their object.
    static Pool& GetPool(const Template& recipe);
    /// For the start of a scene change: later calls get new pools.
    static void ForgetAll();

    explicit Pool(Template recipe) : recipe(std::move(recipe)) {}

    /// The member that has waited longest, still hidden. Null if it is no `T`.
    template <class T = PooledBehaviour>
    T* Get() {
        return dynamic_cast<T*>(&Take());
    }

private:
    PooledBehaviour& Take();
    void Grow();
    PooledBehaviour& AddMember(int number);
    void AddToAvailable(PooledBehaviour& member);

    Template recipe;
    std::deque<Ref<PooledBehaviour>> objects;
};

/// A member of a pool. It goes back by being hidden.
class PooledBehaviour : public Component {
public:
    /// How many copies the pool makes each time it runs out.
    int initialPoolSize = 50;
    Event<PooledBehaviour&> OnReturnToPool;

    template <class T = PooledBehaviour>
    static T* Get(const Template& recipe, bool enable = true) {
        T* member = Pool::GetPool(recipe).Get<T>();
        if (member) member->Object().SetActive(enable);
        return member;
    }

    template <class T = PooledBehaviour>
    static T* Get(const Template& recipe, Vec2 position, float rotation = 0, bool enable = true) {
        T* member = Get<T>(recipe, enable);
        if (member) {
            member->Object().SetPosition(position);
            member->Object().SetRotation(rotation);
        }
        return member;
    }

    /// Hides the member after game-time seconds.
    void ReturnToPool(double delay);

    /// An override must call this.
    void OnDisable() override;
};

}  // namespace glimmer::inline foundation
