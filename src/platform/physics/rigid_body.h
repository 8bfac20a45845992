#pragma once

#include <optional>

#include "platform/physics/physics_part.h"

namespace glimmer::inline platform {

/// Static and kinematic bodies follow their object, and a kinematic one can also be given a velocity. A dynamic body
/// moves its object: setting the object's own position teleports it, but moving its parent doesn't carry it along.
enum class BodyType { Static, Kinematic, Dynamic };

struct BodySettings {
    BodyType type = BodyType::Dynamic;
    float mass = 1;
    /// Without one, that of a disc as large as the first collider, or 1 when there is no collider.
    std::optional<float> inertia;
    float gravityScale = 1;
    /// The share of speed lost per second, roughly.
    float drag = 0, angularDrag = 0.05f;
    bool freezePosition = false, freezeRotation = false;
    /// Shows the object between its last two steps, which is smooth at any frame rate.
    bool interpolate = false;
    /// Never passes through anything. With a circle collider and no gravity this makes the body a *shot*: it flies
    /// exactly where circle casts say, is reflected with no loss whatever the materials, and pushes nothing. A shot's
    /// step ends at its first contact, so a handler finds it on the very spot, with no second contact to follow.
    bool continuous = false;
    /// For all its colliders, in place of their own.
    std::optional<PhysicsMaterial> material;
};

/// Lets physics move an object. Its colliders are those on the same object. Everything can be changed at any time,
/// also from a contact handler. Speeds are world units and degrees a second.
class RigidBody final : public PhysicsPart {
public:
    explicit RigidBody(BodyType type = BodyType::Dynamic) : settings{.type = type} {}
    explicit RigidBody(const BodySettings& settings) : settings(settings) {}

    const BodySettings& Settings() const { return settings; }
    void Configure(const BodySettings& value);
    /// Takes over the other's settings and velocities.
    void CopyFrom(const RigidBody& other);

    BodyType Type() const { return settings.type; }
    /// The velocities stay, unless it becomes static.
    void SetType(BodyType value) { Change(&BodySettings::type, value); }
    void SetGravityScale(float value) { Change(&BodySettings::gravityScale, value); }
    void SetMaterial(PhysicsMaterial value) { Change(&BodySettings::material, value); }

    Vec2 Velocity() const { return velocity; }
    float AngularVelocity() const { return angularVelocity; }
    void SetVelocity(Vec2 value);
    void SetAngularVelocity(float value);
    /// Zeroes both velocities.
    void Halt();

    /// These three move only a dynamic body. A force or torque acts for one step.
    void AddImpulse(Vec2 impulse);
    /// Divided by the inertia, this is the change of spin in radians a second.
    void AddAngularImpulse(float impulse);
    void AddTorque(float torque);

    float Inertia() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Body;

    template <class Field, class Value>
    void Change(Field BodySettings::* field, Value value) {
        BodySettings changed = settings;
        changed.*field = value;
        Configure(changed);
    }

    BodySettings settings;
    Vec2 velocity{};
    float angularVelocity = 0;
};

}  // namespace glimmer::inline platform
