/*
 * Keeps an object's settings and velocities and passes changes on to the shared Body while
 * enabled. Disabled, it has no body, but values can still be set and stay in the fields.
 */
#include "platform/physics/rigid_body.h"

#include <stdexcept>

#include "platform/physics/body.h"
#include "platform/runtime/time.h"

namespace glimmer::inline platform {

void RigidBody::Configure(const BodySettings& value) {
    // Written as a negation so that NaN is refused too. It throws before the assignment, which
    // leaves the old settings in force.
    if (!(value.mass > 0 && value.inertia.value_or(1) > 0))
        throw std::invalid_argument("mass and inertia must be above 0");
    settings = value;
    if (body) body->Reconfigure();
}

void RigidBody::CopyFrom(const RigidBody& other) {
    velocity = other.velocity;
    angularVelocity = other.angularVelocity;
    Configure(other.settings);
}

void RigidBody::SetVelocity(Vec2 value) {
    velocity = value;
    if (body) body->TakeVelocity();
}

void RigidBody::SetAngularVelocity(float value) {
    angularVelocity = value;
    if (body) body->TakeVelocity();
}

void RigidBody::Halt() {
    SetVelocity({0, 0});
    SetAngularVelocity(0);
}

void RigidBody::AddImpulse(Vec2 impulse) {
    // An impulse of 6 on a mass of 2 adds 3 units a second.
    if (Type() == BodyType::Dynamic) SetVelocity(velocity + impulse / settings.mass);
}

void RigidBody::AddAngularImpulse(float impulse) {
    if (Type() == BodyType::Dynamic) SetAngularVelocity(angularVelocity + glm::degrees(impulse / Inertia()));
}

void RigidBody::AddTorque(float torque) {
    AddAngularImpulse(torque * Time::FixedDelta);
}

float RigidBody::Inertia() const {
    if (settings.inertia) return *settings.inertia;
    if (!body || body->Colliders().empty()) return 1;
    // Takes the first collider's bounds as a disc: 4 by 2 with mass 3 gives radius 2 and inertia 3
    // * 4 / 2 = 6.
    const Vec2 size = body->Colliders().front()->Bounds().Size();
    const float radius = std::max(size.x, size.y) / 2;
    // A collider scaled to nothing must not spin infinitely fast.
    constexpr float Least = 1e-3f;
    return settings.mass * std::max(radius * radius / 2, Least);
}

void RigidBody::OnEnable() {
    JoinBody();
    body->SetRigidBody(this);
}

void RigidBody::OnDisable() {
    // The pointer taken out lives until the statement ends, so the body outlasts the call even if
    // this part was its last owner.
    std::exchange(body, nullptr)->SetRigidBody(nullptr);
}

}  // namespace glimmer::inline platform
