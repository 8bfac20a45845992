/*
 * Holds an object's physics pose and passes it between the object, Box2D and the world's own
 * lists. A move of the object sets `moved`, and Follow then reads the new pose; UpdateNative hands
 * stale poses and shapes to Box2D when they are needed. In a step, Advance takes the result from
 * Box2D for solved bodies and moves the others itself, with Fly for shots. Show then writes a pose
 * between the last two steps back to the object, and remembers it so that Follow can tell the
 * game's changes from its own.
 */
#include "platform/physics/body.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "platform/physics/physics_world.h"
#include "platform/runtime/time.h"

namespace glimmer::inline platform {
namespace {

/// Box2D can't pin a body, but nothing will push one this heavy.
constexpr float PinnedMass = 1e9f;

b2Vec2 ToNative(Vec2 value) {
    return {value.x, value.y};
}

}  // namespace

Body::Body(PhysicsWorld& world, SceneObject& object) : world(world), object(object) {
    const b2BodyDef definition;
    native = world.solver->CreateBody(&definition);
    // Makes the first Follow read the object instead of returning early.
    moved = true;
    Follow();
}

Body::~Body() {
    world.Forget(*this);
    // Takes the body's remaining fixtures with it.
    world.solver->DestroyBody(native);
}

// A body without a rigid body counts as static, so a dynamic `type` implies that `rigid` is set
// once Reconfigure has run.
const BodySettings& Body::Settings() const {
    static const BodySettings fixed{.type = BodyType::Static};
    return rigid ? rigid->settings : fixed;
}

void Body::SetRigidBody(RigidBody* value) {
    rigid = value;
    Reconfigure();
}

void Body::Add(Collider& collider) {
    colliders.push_back(&collider);
    // The world must know the collider before Reshape places it there. Reconfigure comes last,
    // since the number of colliders helps decide whether the body is a shot.
    world.Add(collider);
    Reshape();
    Reconfigure();
}

void Body::Remove(Collider& collider) {
    std::erase(colliders, &collider);
    world.Remove(collider);
    // The pointer is cleared before Box2D destroys the fixture, so a later Add makes a new one.
    if (collider.fixture) native->DestroyFixture(std::exchange(collider.fixture, nullptr));
    Reconfigure();
}

// The world's copy is placed at once, while Box2D's fixtures wait for UpdateNative.
void Body::Reshape() {
    shapesStale = true;
    PlaceColliders();
}

void Body::Reconfigure() {
    Follow();
    const BodySettings& settings = Settings();
    if (std::exchange(type, settings.type) != settings.type) {
        // It goes on from where it is seen, which an interpolated body isn't.
        shownLocal = {object.LocalPosition(), object.LocalRotation()};
        pose = previous = shown = {object.Position(), object.Rotation()};
        owedSeconds = 0;
        PlaceColliders();
    }
    // A lone, unfrozen circle without gravity that wants continuous collision is swept by Fly
    // instead of solved. A second collider or any gravity hands it back to Box2D.
    shot = type == BodyType::Dynamic && settings.continuous && settings.gravityScale == 0 && !settings.freezePosition &&
           colliders.size() == 1 && colliders[0]->shape.IsCircle();

    // What we move ourselves is static to Box2D, which would solve an island for each kinematic body in every step.
    native->SetType(IsSolved() ? b2_dynamicBody : b2_staticBody);
    native->SetGravityScale(settings.freezePosition ? 0 : settings.gravityScale);
    native->SetLinearDamping(settings.drag);
    native->SetAngularDamping(settings.angularDrag);
    native->SetFixedRotation(settings.freezeRotation);
    native->SetBullet(settings.continuous);
    // Nothing would wake a sleeper when what it lies on follows its object away.
    native->SetSleepingAllowed(colliders.empty());
    if (IsSolved()) {
        // Box2D works the mass out anew from the fixtures when the type or the fixed rotation
        // changes or a fixture goes, so ours has to be set after all of that.
        const b2MassData mass{settings.freezePosition ? PinnedMass : settings.mass, {0, 0}, rigid->Inertia()};
        native->SetMassData(&mass);
    }

    for (Collider* collider : colliders) {
        if (!collider->fixture) continue;
        const PhysicsMaterial material = settings.material.value_or(collider->material);
        collider->fixture->SetFriction(material.friction);
        collider->fixture->SetRestitution(material.bounciness);
        collider->fixture->Refilter();
    }
    // A contact keeps the friction and bounce it was mixed with when it began, so those under way
    // must mix them again from the new values.
    for (b2ContactEdge* edge = native->GetContactList(); edge; edge = edge->next) {
        edge->contact->ResetFriction();
        edge->contact->ResetRestitution();
    }
    world.triggers.Check(*this);
    TakeVelocity();
}

// Frozen or static parts lose their velocity in the rigid body as well, so the game reads back
// what really applies.
void Body::TakeVelocity() {
    if (rigid) {
        if (type == BodyType::Static || Settings().freezePosition) rigid->velocity = {0, 0};
        if (type == BodyType::Static || Settings().freezeRotation) rigid->angularVelocity = 0;
    }
    native->SetLinearVelocity(ToNative(IsSolved() ? rigid->velocity : Vec2(0)));
    native->SetAngularVelocity(IsSolved() ? glm::radians(rigid->angularVelocity) : 0);
    // Box2D's velocity setters wake a body only for a value other than zero.
    if (IsSolved()) native->SetAwake(true);

    const bool drifts = rigid && (rigid->velocity != Vec2(0) || rigid->angularVelocity != 0);
    world.SetMoving(*this, type == BodyType::Dynamic || drifts);
    // Without further steps nothing would bring `previous` up to the pose, and the body would be
    // shown short of its place and still report travel.
    if (!moving) previous = pose;
}

void Body::NoteMoved() {
    // Show moves the object too, and `showing` keeps that from being taken for a move by the game.
    // The exchange enlists the body once until the next Follow.
    if (!showing && !std::exchange(moved, true)) world.movedBodies.push_back(this);
}

void Body::Follow() {
    if (!std::exchange(moved, false)) return;
    // Reading it is also what makes the object report its next move.
    const Pose seen{object.Position(), object.Rotation()};
    const Pose local{object.LocalPosition(), object.LocalRotation()};
    const bool carried = type != BodyType::Dynamic;
    // A dynamic body takes over only what the game has set. With its pose at x = 10 and its object
    // shown at 9.5, turning the object leaves the local position as it was shown, so the pose
    // stays at 10 and only the angle is taken.
    if (carried || Settings().freezePosition || local.position != shownLocal.position) {
        pose.position = previous.position = seen.position;
    }
    if (carried || local.degrees != shownLocal.degrees) pose.degrees = previous.degrees = seen.degrees;
    // If only a parent was moved, this differs from the pose, and the next Show puts the object
    // back on it.
    shown = seen;
    shownLocal = local;
    if (const Vec2 now = object.Scale(); std::exchange(scale, now) != now) shapesStale = true;
    PlaceColliders();
}

void Body::PlaceColliders() {
    poseStale = true;
    if (colliders.empty()) return;
    const Affine toWorld = Affine::From(pose.position, pose.degrees, scale);
    for (Collider* collider : colliders) world.Place(*collider, collider->shape.Transformed(toWorld));
    world.triggers.Check(*this);
}

bool Body::NeedsSolver() const {
    return IsSolved() && native->IsAwake();
}

void Body::UpdateNative() {
    if (std::exchange(poseStale, false)) native->SetTransform(ToNative(pose.position), glm::radians(pose.degrees));
    if (!std::exchange(shapesStale, false)) return;
    for (Collider* collider : colliders) MakeFixture(*collider);
    // A shape changed in place leaves its old box in Box2D's broad phase; setting the transform
    // computes it anew.
    native->SetTransform(ToNative(pose.position), glm::radians(pose.degrees));
    Reconfigure();
}

// Box2D bodies have no scale, so it is worked into the shape, while position and rotation stay
// with the body. A collider must keep its kind of hull, as the existing shape is overwritten as
// that same type.
void Body::MakeFixture(Collider& collider) {
    const Hull hull = collider.shape.Transformed(Affine::From({0, 0}, 0, scale));
    // In place if there is one, so that a change of size doesn't start its contacts anew.
    const auto fit = [&]<class Shape>(const Shape& shape) {
        if (collider.fixture) {
            *static_cast<Shape*>(collider.fixture->GetShape()) = shape;
            return;
        }
        b2FixtureDef definition;
        definition.shape = &shape;
        definition.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
        collider.fixture = native->CreateFixture(&definition);
    };

    if (hull.IsCircle()) {
        b2CircleShape circle;
        circle.m_p = ToNative(hull.Center());
        circle.m_radius = hull.radius;
        fit(circle);
    } else if (hull.count == 2) {
        // Box2D divides by an edge's length.
        const bool point = hull.corners[0] == hull.corners[1];
        b2EdgeShape edge;
        edge.SetTwoSided(ToNative(hull.corners[0]), ToNative(hull.corners[1] + Vec2(point ? b2_linearSlop : 0, 0)));
        edge.m_radius = std::max(hull.radius, b2_polygonRadius);
        fit(edge);
    } else {
        // Keeps a box of no width or height from becoming a polygon without area.
        const Vec2 half = glm::max(hull.Bounds().Size() / 2.0f, b2_linearSlop);
        b2PolygonShape box;
        box.SetAsBox(half.x, half.y, ToNative(hull.Center()), 0);
        fit(box);
    }
}

// `rigid` must be set. Velocities are copied back so that the game sees what collisions did to
// them.
void Body::Advance() {
    previous = pose;
    if (IsSolved()) {
        if (!Settings().freezePosition) {
            pose.position = {native->GetPosition().x, native->GetPosition().y};
            rigid->velocity = {native->GetLinearVelocity().x, native->GetLinearVelocity().y};
        }
        rigid->angularVelocity = glm::degrees(native->GetAngularVelocity());
        if (native->IsAwake() && !Settings().freezeRotation) pose.degrees = glm::degrees(native->GetAngle());
    } else {
        if (shot) {
            Fly();
        } else {
            pose.position += rigid->velocity * Time::FixedDelta;
        }
        pose.degrees += rigid->angularVelocity * Time::FixedDelta;
    }
    if (pose == previous) return;
    PlaceColliders();
    // Box2D supplied this pose, so it needn't be told. A body we moved ourselves stays stale until
    // UpdateNative.
    if (IsSolved()) poseStale = false;
}

void Body::Fly() {
    Vec2& velocity = rigid->velocity;
    // The same damping formula as Box2D's, which can't reverse the velocity however large the
    // drag.
    velocity /= 1 + Time::FixedDelta * Settings().drag;
    rigid->angularVelocity /= 1 + Time::FixedDelta * Settings().angularDrag;
    const float speed = glm::length(velocity), seconds = Time::FixedDelta + std::exchange(owedSeconds, 0.0f);
    if (speed == 0) return;

    Collider& ball = *colliders[0];
    const Vec2 direction = velocity / speed;
    const auto hit = ball.trigger ? std::nullopt : world.CastSolid(ball, direction, speed * seconds);
    pose.position += direction * (hit ? hit->distance : speed * seconds);
    if (!hit) return;

    velocity = glm::reflect(velocity, hit->normal);
    // With a step of 0.02 s, a speed of 10 and a hit after 0.05, 0.005 s are used and 0.015 s
    // owed, so the next sweep covers 0.035 s. The limit of one step keeps a ball caught between
    // walls from saving up time.
    owedSeconds = std::min(seconds - hit->distance / speed, Time::FixedDelta);
    world.Report({Meeting::Kind::Collided, ball, hit->collider, hit->point, hit->normal});
}

void Body::Show(float fraction) {
    const Pose wanted = fraction >= 1 ? pose
                                      : Pose{Lerp(previous.position, pose.position, fraction),
                                             Lerp(previous.degrees, pose.degrees, fraction)};
    // A body at rest must not stir its children.
    if (wanted == shown) return;
    showing = true;
    if (wanted.position != shown.position) object.SetPosition(wanted.position);
    if (wanted.degrees != shown.degrees) object.SetRotation(wanted.degrees);
    object.ToWorld();
    showing = false;
    shown = wanted;
    // Read back rather than computed, since Follow compares these values exactly.
    shownLocal = {object.LocalPosition(), object.LocalRotation()};
}

}  // namespace glimmer::inline platform
