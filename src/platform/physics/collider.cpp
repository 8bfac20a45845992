/*
 * Passes changes on to the body, which exists only between OnEnable and OnDisable; earlier ones
 * are just stored. Bounds and Contains use the object's present transform, not the placement from
 * the last step.
 */
#include "platform/physics/collider.h"

#include "platform/physics/body.h"
#include "platform/physics/physics_world.h"

namespace glimmer::inline platform {

void Collider::SetLayer(PhysicsLayer value) {
    layer = value;
    if (body) body->Reconfigure();
}

void Collider::SetTrigger(bool value) {
    trigger = value;
    if (!body) return;
    // Comes first, because Reconfigure checks the body's triggers.
    Runtime::Get<PhysicsWorld>().triggers.Track(*this);
    body->Reconfigure();
}

void Collider::SetMaterial(PhysicsMaterial value) {
    material = value;
    if (body) body->Reconfigure();
}

void Collider::SetShape(const Hull& value) {
    shape = value;
    if (body) body->Reshape();
}

Rect Collider::Bounds() const {
    return shape.Transformed(Object().ToWorld()).Bounds();
}

bool Collider::Contains(Vec2 worldPoint) const {
    return shape.Transformed(Object().ToWorld()).DistanceTo(worldPoint) <= 0;
}

void Collider::OnEnable() {
    JoinBody();
    body->Add(*this);
}

void Collider::OnDisable() {
    // Cleared before Remove runs, so the collider already counts as having no body.
    std::exchange(body, nullptr)->Remove(*this);
}

}  // namespace glimmer::inline platform
