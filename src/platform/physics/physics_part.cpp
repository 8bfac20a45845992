/*
 * Lets the parts of one object share a Body: the first to join creates it, later ones copy the
 * pointer from a part that has it.
 */
#include "platform/physics/physics_part.h"

#include "platform/physics/body.h"
#include "platform/physics/physics_world.h"

namespace glimmer::inline platform {

void PhysicsPart::OnMoved() {
    if (body) body->NoteMoved();
}

void PhysicsPart::JoinBody() {
    for (const PhysicsPart* part : Object().GetAll<PhysicsPart>()) {
        if (part->body) body = part->body;
    }
    if (!body) body = std::make_shared<Body>(Runtime::Get<PhysicsWorld>(), Object());
}

}  // namespace glimmer::inline platform
