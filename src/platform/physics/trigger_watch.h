#pragma once

#include <optional>
#include <vector>

namespace glimmer::inline platform {

class Body;
class Collider;
class PhysicsWorld;

/// Finds the trigger overlaps that begin and end. Box2D's sensors won't do: they are blind to kinematic bodies on
/// static ground, and a fast ball jumps over a thin one. Only bodies that changed are looked at.
class TriggerWatch {
public:
    explicit TriggerWatch(PhysicsWorld& world) : world(world) {}

    /// After the collider was enabled, or its trigger switch changed.
    void Track(Collider& collider);
    /// Ends its overlaps without a report.
    void Forget(Collider& collider);
    /// Asks for a look at the body after the next step.
    void Check(Body& body);
    void Forget(Body& body);

    void Update();

private:
    struct Entry {
        float distance;
        Collider *first, *second;
    };

    bool MayOverlap(const Collider& a, const Collider& b) const;
    /// How far into the step's travel the two first met.
    static std::optional<float> Crossing(const Collider& a, const Collider& b);
    void FindEntries(Collider& collider, std::vector<Entry>& entries) const;
    void FindExits(Collider& collider);

    PhysicsWorld& world;
    std::vector<Collider*> triggers;
    std::vector<Body*> changed;
};

}  // namespace glimmer::inline platform
