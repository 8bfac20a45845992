/*
 * Hands queries and settings on to the PhysicsWorld that Runtime holds. SetLayer goes to the
 * object's colliders instead, so a collider added later keeps its own layer.
 */
#include "platform/physics/physics.h"

#include <box2d/b2_world.h>

#include "platform/physics/physics_world.h"

namespace glimmer::inline platform {
namespace {

PhysicsWorld& TheWorld() {
    return Runtime::Get<PhysicsWorld>();
}

}  // namespace

std::optional<CastHit> Physics::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                           LayerMask layers) {
    return TheWorld().Cast(origin, radius, direction, distance, layers);
}

// The circle becomes a hull of one point with a radius, so the world needs just one overlap test
// for all shapes.
std::vector<Collider*> Physics::OverlapCircle(Vec2 center, float radius, LayerMask layers) {
    return TheWorld().Overlap(Hull::Circle(center, radius), layers);
}

void Physics::SetQueriesStartInColliders(bool value) {
    TheWorld().queriesStartInColliders = value;
}

void Physics::CollideOnlyWith(PhysicsLayer layer, LayerMask others) {
    TheWorld().CollideOnlyWith(layer, others);
}

bool Physics::LayersCollide(PhysicsLayer a, PhysicsLayer b) {
    return TheWorld().LayersCollide(a, b);
}

void Physics::SetLayer(SceneObject& object, PhysicsLayer layer) {
    for (Collider* collider : object.GetAll<Collider>()) collider->SetLayer(layer);
}

}  // namespace glimmer::inline platform
