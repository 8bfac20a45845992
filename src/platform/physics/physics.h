#pragma once

#include <optional>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_layer.h"
#include "platform/physics/rigid_body.h"

namespace glimmer::inline platform {

struct CastHit {
    Ref<Collider> collider;
    /// The centre of the cast circle when it touches.
    Vec2 centroid{};
    /// On the collider's surface, and out of it.
    Vec2 point{}, normal{};
    float distance = 0;
};

/// The world's settings, and questions about it. Queries see triggers too, and every move made up to the call.
class Physics {
public:
    /// `direction` may have any length; the zero vector hits nothing.
    static std::optional<CastHit> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                             LayerMask layers = LayerMask::All());
    /// The oldest collider first.
    static std::vector<Collider*> OverlapCircle(Vec2 center, float radius, LayerMask layers = LayerMask::All());

    /// On at first: a cast that starts inside a collider hits it at distance 0. Off, it passes through that collider.
    static void SetQueriesStartInColliders(bool value);

    /// At first every layer meets every other; this replaces all the pairs that `layer` is part of. It holds for
    /// contacts and triggers, not for queries.
    static void CollideOnlyWith(PhysicsLayer layer, LayerMask others);
    static bool LayersCollide(PhysicsLayer a, PhysicsLayer b);
    /// For every collider on the object.
    static void SetLayer(SceneObject& object, PhysicsLayer layer);
};

}  // namespace glimmer::inline platform
