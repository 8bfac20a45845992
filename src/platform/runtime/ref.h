#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <typeinfo>

namespace glimmer::inline platform {

/// Outlives its subject, so that handles can tell that the subject has gone.
struct Life {
    std::uint64_t serial = 0;
    bool alive = true;
};

/// Base of whatever a `Ref` can point at or a subscription can belong to.
class Tracked {
public:
    Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked();

    /// Unique within a run, and the same in every run with the same input.
    std::uint64_t Serial() const { return life->serial; }
    bool IsAlive() const { return life->alive; }
    std::shared_ptr<const Life> Lifetime() const { return life; }

protected:
    void EndLife() { life->alive = false; }

private:
    std::shared_ptr<Life> life;
};

[[noreturn]] void ThrowEmptyRef(const std::type_info& pointerType);

/// A checked weak handle: false once its target is destroyed, and using it then throws.
/// Keep one of these, never a raw pointer, across a frame. `T` may be incomplete where a `Ref` is only held.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target(target), life(target ? target->Lifetime() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    explicit operator bool() const { return life && life->alive; }
    /// Null when empty.
    T* Get() const { return *this ? target : nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!*this) ThrowEmptyRef(typeid(T*));
        return target;
    }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* target = nullptr;
    std::shared_ptr<const Life> life;
};

}  // namespace glimmer::inline platform
