/*
 * Runs the fixed step and answers casts and overlap queries from a flat list of collider bounds. A
 * step first takes in the moves made to objects, then lets Box2D solve, advances and shows the
 * moving bodies, updates the triggers and finally delivers the queued meetings. Contacts are only
 * queued as they are found, so handlers run when the solver is outside its step and no list of
 * bodies is being walked. Cast and Overlap take in pending moves themselves, while CastSolid
 * relies on the hulls as they were last placed.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <limits>

#include <box2d/box2d.h>

#include "platform/physics/body.h"
#include "platform/runtime/time.h"

namespace glimmer::inline platform {
namespace {

constexpr float EarthGravity = -9.81f;
constexpr int VelocityIterations = 8, PositionIterations = 3;
/// A cast that starts on a surface, as after a bounce, doesn't start inside it because of rounding.
constexpr float SurfaceTolerance = 1e-4f;

// The hooks rely on the user data of each fixture holding the address of its Collider.
Collider& ColliderOf(b2Fixture* fixture) {
    return *reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

bool TakesPart(const Ref<Collider>& collider) {
    return collider && collider->IsActive() && !collider->IsDoomed();
}

void Tell(const Meeting& meeting, Collider& listener, Collider& other, Vec2 normal) {
    switch (meeting.kind) {
        case Meeting::Kind::Collided: return listener.Collided.Raise({other, meeting.point, normal});
        case Meeting::Kind::Entered: return listener.TriggerEntered.Raise(other);
        case Meeting::Kind::Exited: return listener.TriggerExited.Raise(other);
    }
}

}  // namespace

class PhysicsWorld::SolverHooks final : public b2ContactFilter, public b2ContactListener {
public:
    explicit SolverHooks(PhysicsWorld& world) : world(world) {}

    // Pairs with a trigger or a shot are kept from the solver: TriggerWatch finds what triggers
    // overlap, and a shot goes by circle casts and must not be pushed or push.
    bool ShouldCollide(b2Fixture* first, b2Fixture* second) override {
        const Collider &a = ColliderOf(first), &b = ColliderOf(second);
        return world.LayersCollide(a.layer, b.layer) && !a.trigger && !b.trigger && !a.body->IsShot() &&
               !b.body->IsShot();
    }

    // Box2D's normal points from fixture A to fixture B, so B is reported first to keep the rule
    // that the normal points away from the second. With a floor as A and a ball on it as B, the
    // normal is (0, 1): the ball is told (0, 1) and the floor (0, -1). Box2D is locked during this
    // call, so the contact is queued for Deliver.
    void BeginContact(b2Contact* contact) override {
        b2WorldManifold touch;
        contact->GetWorldManifold(&touch);
        world.Report({Meeting::Kind::Collided, ColliderOf(contact->GetFixtureB()), ColliderOf(contact->GetFixtureA()),
                      Vec2(touch.points[0].x, touch.points[0].y), Vec2(touch.normal.x, touch.normal.y)});
    }

private:
    PhysicsWorld& world;
};

PhysicsWorld::PhysicsWorld()
    : solver(std::make_unique<b2World>(b2Vec2(0, EarthGravity))), hooks(std::make_unique<SolverHooks>(*this)) {
    solver->SetContactFilter(hooks.get());
    solver->SetContactListener(hooks.get());
    // Forces are turned into velocities at once, so there are none to clear.
    solver->SetAutoClearForces(false);
    matrix.fill(LayerMask::All());
    RunIn(FramePhase::Physics);
    RunIn(FramePhase::Animation);
}

// Defaulted here because the unique_ptrs need the complete b2World and SolverHooks to delete them,
// and the header only declares both.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Run(FramePhase phase) {
    if (phase == FramePhase::Physics) return Step();
    Interpolate();
}

void PhysicsWorld::Step() {
    FollowMoves();
    Solve();
    for (Body* body : movingBodies) body->Advance();
    for (Body* body : movingBodies) body->Show(1);
    triggers.Update();
    Deliver();
}

void PhysicsWorld::Solve() {
    bool needed = false, mayTouch = false;
    for (Body* body : movingBodies) {
        if (!body->NeedsSolver()) continue;
        needed = true;
        mayTouch = mayTouch || !body->Colliders().empty();
        body->UpdateNative();
    }
    // The other bodies matter to the solver only as things to run into, so they are brought up to
    // date only when a body it moves has a collider. Without any body that needs it, the solver
    // doesn't step at all.
    if (mayTouch) {
        for (const Slot& slot : slots) slot.collider->body->UpdateNative();
    }
    if (needed) solver->Step(Time::FixedDelta, VelocityIterations, PositionIterations);
}

void PhysicsWorld::Interpolate() {
    for (Body* body : movingBodies) {
        if (!body->Interpolates()) continue;
        if (body->HasMoved()) FollowMoves();
        body->Show(Time::FixedFraction());
    }
}

void PhysicsWorld::FollowMoves() {
    for (Body* body : movedBodies) body->Follow();
    movedBodies.clear();
}

void PhysicsWorld::Deliver() {
    // The queue is emptied before the first handler runs, so a meeting reported by a handler waits
    // for the next delivery. Both sides are looked at again for each meeting, as an earlier
    // handler may have disabled or doomed one.
    for (const Meeting& meeting : std::exchange(meetings, {})) {
        if (!TakesPart(meeting.first) || !TakesPart(meeting.second)) continue;
        // The second side hears of it whatever the first does.
        Tell(meeting, *meeting.first, *meeting.second, meeting.normal);
        Tell(meeting, *meeting.second, *meeting.first, -meeting.normal);
    }
}

void PhysicsWorld::Add(Collider& collider) {
    collider.slot = slots.size();
    slots.push_back({{}, &collider});
    triggers.Track(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    // The last slot fills the gap, so no other index changes: with slots 0 to 3, removing 1 moves
    // the collider of slot 3 to 1. The list therefore isn't in order of age.
    slots.back().collider->slot = collider.slot;
    slots[collider.slot] = slots.back();
    slots.pop_back();
    triggers.Forget(collider);
}

// The hull and its bounds must change together, since searches pick candidates by the bounds
// before they look at the hull.
void PhysicsWorld::Place(Collider& collider, const Hull& hull) {
    collider.placed = hull;
    slots[collider.slot].bounds = hull.Bounds();
}

void PhysicsWorld::SetMoving(Body& body, bool moving) {
    // The flag mirrors membership in the list, which keeps a body from being entered twice.
    if (std::exchange(body.moving, moving) == moving) return;
    if (moving) {
        movingBodies.push_back(&body);
    } else {
        std::erase(movingBodies, &body);
    }
}

// Takes the body out of the lists that hold plain pointers to it, which would dangle once it is
// gone.
void PhysicsWorld::Forget(Body& body) {
    SetMoving(body, false);
    std::erase(movedBodies, &body);
    triggers.Forget(body);
}

void PhysicsWorld::CollideOnlyWith(PhysicsLayer layer, LayerMask others) {
    // Sets the layer's bit in every row before its own row is replaced, which keeps the matrix
    // symmetric. If layer 2 is to meet only layer 0, bit 2 stays in row 0 alone, and row 2 becomes
    // {0}.
    for (int index = 0; index < PhysicsLayer::MaxCount; ++index) matrix[index].Set(layer, others.ContainsIndex(index));
    matrix[layer.Index()] = others;
    ReconfigureAll();
}

void PhysicsWorld::ReconfigureAll() {
    for (const Slot& slot : slots) slot.collider->body->Reconfigure();
}

// `sweep` gives a collider's touch or nothing, and `direction` must be a unit vector. A circle of
// radius 1 at the origin going 5 along (1, 0) looks at colliders with bounds within x -1 to 6 and
// y -1 to 1. Of two touches at distance 2 with serials 5 and 9, serial 5 wins in either order.
template <class Sweep>
std::optional<CastHit> PhysicsWorld::FirstHit(const Hull& circle, Vec2 direction, float distance, LayerMask layers,
                                              Sweep sweep) const {
    Collider* nearest = nullptr;
    Hull::Touch first{distance};
    ForEachNear(SweptBounds(circle.Bounds(), direction * distance), layers, [&](Collider& collider) {
        const std::optional<Hull::Touch> touch = sweep(collider);
        if (!touch) return;
        // A dead heat goes to the older collider, so that the order of the list never shows.
        if (nearest && std::pair(touch->distance, collider.Serial()) > std::pair(first.distance, nearest->Serial())) {
            return;
        }
        nearest = &collider;
        first = *touch;
    });
    if (!nearest) return std::nullopt;
    const Vec2 centroid = circle.Center() + direction * first.distance;
    return CastHit{nearest, centroid, centroid - first.normal * circle.radius, first.normal, first.distance};
}

std::optional<CastHit> PhysicsWorld::Cast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layers) {
    direction = Normalized(direction);
    if (direction == Vec2(0) || distance < 0) return std::nullopt;
    // Infinity times the zero of an upright direction would be no number.
    distance = std::min(distance, std::numeric_limits<float>::max());
    FollowMoves();
    const auto sweep = [&](const Collider& collider) -> std::optional<Hull::Touch> {
        if (collider.placed.DistanceTo(origin) >= radius - SurfaceTolerance) {
            return collider.placed.Sweep(origin, radius, direction, distance);
        }
        // The normal is set against the direction. A circle of radius 1 at the origin cast along
        // (1, 0) gets the normal (-1, 0), so FirstHit puts the point at (1, 0), on its leading
        // edge.
        if (queriesStartInColliders) return Hull::Touch{0, -direction};
        return std::nullopt;
    };
    return FirstHit(Hull::Circle(origin, radius), direction, distance, layers, sweep);
}

// Uses the ball's row of the matrix as the mask, so unlike Cast it heeds which layers collide.
// `direction` must already have length 1, as it goes to the sweep unchanged.
std::optional<CastHit> PhysicsWorld::CastSolid(const Collider& ball, Vec2 direction, float distance) const {
    const Hull& circle = ball.placed;
    const auto sweep = [&](const Collider& collider) -> std::optional<Hull::Touch> {
        if (collider.trigger || &collider == &ball) return std::nullopt;
        return collider.placed.Sweep(circle.Center(), circle.radius, direction, distance);
    };
    return FirstHit(circle, direction, distance, matrix[ball.layer.Index()], sweep);
}

std::vector<Collider*> PhysicsWorld::Overlap(const Hull& hull, LayerMask layers) {
    FollowMoves();
    std::vector<Collider*> found;
    ForEachNear(hull.Bounds(), layers, [&](Collider& collider) {
        if (collider.placed.Overlaps(hull)) found.push_back(&collider);
    });
    // Slots change places on removal, so the age order has to be restored here.
    std::ranges::sort(found, {}, &Collider::Serial);
    return found;
}

}  // namespace glimmer::inline platform
