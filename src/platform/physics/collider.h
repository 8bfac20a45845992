#pragma once

#include <vector>

#include "platform/physics/hull.h"
#include "platform/physics/physics_layer.h"
#include "platform/physics/physics_part.h"
#include "platform/runtime/event.h"

class b2Fixture;

namespace glimmer::inline platform {

class Collider;

/// The start of a touch between two solid colliders, as one of them sees it. Good for the handler's call only.
struct Contact {
    Collider& other;
    Vec2 point;
    /// Away from the other collider.
    Vec2 normal;
};

/// A shape, in its object's local units, that takes part while it is enabled. It moves, turns and scales with the
/// object; with no `RigidBody` there, it is static.
///
///     auto& collider = ball.Add<CircleCollider>(0.45f, "Ball");
///     collider.Collided.Subscribe(this, &BallBase::OnContact);
///
/// Events come after the physics step, to both sides, unless one of them was disabled or destroyed meanwhile.
class Collider : public PhysicsPart {
public:
    /// Needs a dynamic body on one side.
    Event<const Contact&> Collided;
    /// With the other collider, when either is a trigger, whatever their bodies are. A dynamic circle notices all that
    /// it crosses within a step, in the order of crossing.
    Event<Collider&> TriggerEntered;
    Event<Collider&> TriggerExited;

    PhysicsLayer Layer() const { return layer; }
    void SetLayer(PhysicsLayer value);
    /// A trigger stops nothing and only reports overlaps.
    void SetTrigger(bool value);
    void SetMaterial(PhysicsMaterial value);

    /// In world units.
    Rect Bounds() const;
    bool Contains(Vec2 worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider(const Hull& shape, PhysicsLayer layer) : shape(shape), layer(layer) {}
    const Hull& Shape() const { return shape; }
    void SetShape(const Hull& value);

private:
    friend class Body;
    friend class PhysicsWorld;
    friend class TriggerWatch;

    Hull shape;
    /// In the world, as of the body's last move.
    Hull placed;
    /// Its place in the world's list.
    std::size_t slot = 0;
    PhysicsLayer layer;
    PhysicsMaterial material;
    bool trigger = false;
    b2Fixture* fixture = nullptr;
    /// Its partners in trigger overlaps. A collider takes itself out of these lists when it is disabled.
    std::vector<Collider*> overlaps;
};

class CircleCollider final : public Collider {
public:
    explicit CircleCollider(float radius, PhysicsLayer layer = {}, Vec2 offset = {})
        : Collider(Hull::Circle(offset, radius), layer) {}

    float Radius() const { return Shape().radius; }
};

class BoxCollider final : public Collider {
public:
    explicit BoxCollider(Vec2 size, PhysicsLayer layer = {}, Vec2 offset = {})
        : Collider(Hull::Box(Rect::Around(offset, size)), layer) {}

    Vec2 Size() const { return Shape().Bounds().Size(); }
    void SetSize(Vec2 size) { SetShape(Hull::Box(Rect::Around(Shape().Center(), size))); }
};

class CapsuleCollider final : public Collider {
public:
    explicit CapsuleCollider(Vec2 size, PhysicsLayer layer = {}, Vec2 offset = {})
        : Collider(Hull::Capsule(offset, size), layer) {}
};

/// A line that is solid from both sides. An outline is several of them.
class EdgeCollider final : public Collider {
public:
    EdgeCollider(Vec2 from, Vec2 to, PhysicsLayer layer = {}, float radius = 0)
        : Collider(Hull::Segment(from, to, radius), layer) {}
};

}  // namespace glimmer::inline platform
