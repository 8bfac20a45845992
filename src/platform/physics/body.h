#pragma once

#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

class b2Body;

namespace glimmer::inline platform {

class PhysicsWorld;

/// One object's rigid body and colliders, kept in step with the object on one side and with Box2D on the other.
/// Box2D solves only what falls and tumbles. It learns where the rest are when it is about to need them.
class Body {
public:
    Body(PhysicsWorld& world, SceneObject& object);
    ~Body();
    Body(const Body&) = delete;

    /// Null makes it static.
    void SetRigidBody(RigidBody* value);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// After a change of settings, layer, trigger switch or material.
    void Reconfigure();
    void Reshape();
    void TakeVelocity();

    void NoteMoved();
    /// Catches up with the object, if that has moved.
    void Follow();
    bool HasMoved() const { return moved; }

    /// Whether Box2D has to move it in the next step.
    bool NeedsSolver() const;
    bool IsShot() const { return shot; }
    void UpdateNative();
    /// One step; for a solved body, after Box2D's.
    void Advance();
    /// Puts the object at that share of its last step.
    void Show(float fraction);
    bool Interpolates() const { return Settings().interpolate; }

    const std::vector<Collider*>& Colliders() const { return colliders; }
    /// The way it went in its last step.
    Vec2 Travel() const { return pose.position - previous.position; }

private:
    friend class PhysicsWorld;
    friend class TriggerWatch;

    struct Pose {
        Vec2 position{};
        float degrees = 0;

        bool operator==(const Pose&) const = default;
    };

    const BodySettings& Settings() const;
    bool IsSolved() const { return type == BodyType::Dynamic && !shot; }
    void Fly();
    void PlaceColliders();
    void MakeFixture(Collider& collider);

    PhysicsWorld& world;
    /// A body lives only while one of its parts is enabled, which the object outlasts.
    SceneObject& object;
    b2Body* native;
    RigidBody* rigid = nullptr;
    std::vector<Collider*> colliders;
    BodyType type = BodyType::Static;
    Pose pose, previous;
    /// What we last showed, in the world and as the object's local values. Any other local value was set by the game.
    Pose shown, shownLocal;
    Vec2 scale{1, 1};
    /// Flight time that a shot lost by stopping at a contact, and makes up in its next step.
    float owedSeconds = 0;
    bool shot = false, moved = false, showing = false;
    bool poseStale = false, shapesStale = false;
    /// Which of the world's lists it is in.
    bool moving = false, awaitsTriggers = false;
};

}  // namespace glimmer::inline platform
