#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/physics/trigger_watch.h"
#include "platform/runtime/runtime.h"

class b2World;

namespace glimmer::inline platform {

struct Meeting {
    enum class Kind { Collided, Entered, Exited };

    Kind kind;
    Ref<Collider> first, second;
    /// The normal points away from the second.
    Vec2 point{}, normal{};
};

/// Unlike `Rect::Overlaps`, true for rectangles without area too.
inline bool Touches(const Rect& a, const Rect& b) {
    return a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.x <= b.max.x && b.min.x <= a.max.x;
}

inline Rect SweptBounds(const Rect& rect, Vec2 travel) {
    return {rect.min + glm::min(travel, 0.0f), rect.max + glm::max(travel, 0.0f)};
}

/// All bodies and colliders, the step, and the queue of contacts.
class PhysicsWorld final : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void Run(FramePhase phase) override;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Place(Collider& collider, const Hull& hull);
    const Rect& BoundsOf(const Collider& collider) const { return slots[collider.slot].bounds; }
    void SetMoving(Body& body, bool moving);
    void Forget(Body& body);
    void Report(Meeting meeting) { meetings.push_back(std::move(meeting)); }

    bool LayersCollide(PhysicsLayer a, PhysicsLayer b) const { return matrix[a.Index()].Contains(b); }
    void CollideOnlyWith(PhysicsLayer layer, LayerMask others);

    std::optional<CastHit> Cast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layers);
    /// What a round collider would run into.
    std::optional<CastHit> CastSolid(const Collider& ball, Vec2 direction, float distance) const;
    std::vector<Collider*> Overlap(const Hull& hull, LayerMask layers);

    /// A field has a few hundred colliders that move all at once, so a flat list of boxes beats a tree.
    template <class Visit>
    void ForEachNear(const Rect& area, LayerMask layers, Visit visit) const {
        for (const Slot& slot : slots) {
            if (Touches(area, slot.bounds) && layers.Contains(slot.collider->layer)) visit(*slot.collider);
        }
    }

    std::unique_ptr<b2World> solver;
    TriggerWatch triggers{*this};
    /// Those whose objects have moved since they last looked.
    std::vector<Body*> movedBodies;
    bool queriesStartInColliders = true;

private:
    class SolverHooks;

    struct Slot {
        Rect bounds;
        Collider* collider;
    };

    void Step();
    void Solve();
    void Interpolate();
    void FollowMoves();
    void Deliver();
    void ReconfigureAll();
    template <class Sweep>
    std::optional<CastHit> FirstHit(const Hull& circle, Vec2 direction, float distance, LayerMask layers,
                                    Sweep sweep) const;

    std::unique_ptr<SolverHooks> hooks;
    std::vector<Slot> slots;
    /// Dynamic bodies, and kinematic ones with a velocity.
    std::vector<Body*> movingBodies;
    std::vector<Meeting> meetings;
    std::array<LayerMask, PhysicsLayer::MaxCount> matrix;
};

}  // namespace glimmer::inline platform
