/*
 * Finds which colliders entered or left a trigger and reports it to the world's queue. Check marks
 * a body for the next Update, which looks only at marked bodies, first for entries and then for
 * exits. Each overlapping pair is noted in the lists of both colliders, and the two notes must be
 * made and erased together.
 */
#include "platform/physics/trigger_watch.h"

#include <algorithm>

#include "platform/physics/body.h"
#include "platform/physics/physics_world.h"

namespace glimmer::inline platform {

void TriggerWatch::Track(Collider& collider) {
    // Erased first, so tracking again after a change of `trigger` neither doubles the entry nor
    // leaves an old one.
    std::erase(triggers, &collider);
    if (collider.trigger) triggers.push_back(&collider);
}

void TriggerWatch::Forget(Collider& collider) {
    std::erase(triggers, &collider);
    // The partners drop their notes as well, so none keeps a pointer to this collider. No exit is
    // reported.
    for (Collider* other : std::exchange(collider.overlaps, {})) std::erase(other->overlaps, &collider);
}

void TriggerWatch::Check(Body& body) {
    if (!std::exchange(body.awaitsTriggers, true)) changed.push_back(&body);
}

void TriggerWatch::Forget(Body& body) {
    if (body.awaitsTriggers) std::erase(changed, &body);
}

void TriggerWatch::Update() {
    std::vector<Entry> entries;
    for (const Body* body : changed) {
        for (Collider* collider : body->Colliders()) FindEntries(*collider, entries);
    }
    for (const Entry& entry : entries) world.Report({Meeting::Kind::Entered, entry.first, entry.second});

    // After all entries, so that what was crossed within the step is left again.
    for (Body* body : changed) {
        body->awaitsTriggers = false;
        for (Collider* collider : body->Colliders()) FindExits(*collider);
    }
    changed.clear();
}

bool TriggerWatch::MayOverlap(const Collider& a, const Collider& b) const {
    return (a.trigger || b.trigger) && a.body != b.body && world.LayersCollide(a.layer, b.layer);
}

// Sweeps a circle back over its body's travel, against the other where it is now. A circle of
// radius 0.5 going from x = 0 to 4 past an upright segment at x = 2 touches after 1.5, though it
// no longer overlaps at the end. Other shapes are tested only where they end up.
std::optional<float> TriggerWatch::Crossing(const Collider& a, const Collider& b) {
    for (const auto& [mover, other] : {std::pair(&a, &b), std::pair(&b, &a)}) {
        const Hull& hull = mover->placed;
        const Vec2 travel = mover->body->Travel();
        if (!hull.IsCircle() || travel == Vec2(0)) continue;
        const float length = glm::length(travel);
        const auto touch = other->placed.Sweep(hull.Center() - travel, hull.radius, travel / length, length);
        if (touch) return touch->distance;
    }
    if (a.placed.Overlaps(b.placed)) return 0;
    return std::nullopt;
}

void TriggerWatch::FindEntries(Collider& collider, std::vector<Entry>& entries) const {
    const Rect area = SweptBounds(world.BoundsOf(collider), -collider.body->Travel());
    const auto consider = [&](Collider& other) {
        if (!MayOverlap(collider, other) || std::ranges::count(collider.overlaps, &other) > 0) return;
        const auto distance = Crossing(collider, other);
        if (!distance) return;
        // Noted at once, so the pair isn't entered again when the other collider's body is also
        // marked.
        collider.overlaps.push_back(&other);
        other.overlaps.push_back(&collider);
        // Kept sorted by distance along the path, so triggers crossed in one step are reported in
        // the order they were reached; equal distances stay in the order found.
        entries.insert(std::ranges::upper_bound(entries, *distance, {}, &Entry::distance),
                       {*distance, &collider, &other});
    };
    if (collider.trigger) return world.ForEachNear(area, LayerMask::All(), consider);
    for (Collider* trigger : triggers) {
        if (Touches(area, world.BoundsOf(*trigger))) consider(*trigger);
    }
}

void TriggerWatch::FindExits(Collider& collider) {
    std::erase_if(collider.overlaps, [&](Collider* other) {
        // A pair also ends without any movement, when its layers stop colliding or neither side is
        // a trigger any more.
        if (MayOverlap(collider, *other) && collider.placed.Overlaps(other->placed)) return false;
        // This is never the list being walked, because a pair always spans two bodies.
        std::erase(other->overlaps, &collider);
        world.Report({Meeting::Kind::Exited, collider, other});
        return true;
    });
}

}  // namespace glimmer::inline platform
