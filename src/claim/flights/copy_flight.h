#pragma once

#include "claim/flights/claim_manager.h"

namespace glimmer::claim {

/// Turns an asset's steps into the tweens of one copy. It lasts only while they are built.
class ClaimManager::CopyFlight {
public:
    CopyFlight(ClaimManager& player, const InOutAsset& asset, InOutObject& visual, SceneObject& copy)
        : player(player), asset(asset), visual(visual), copy(copy) {}

    Tween Build();

private:
    enum class Phase { Spawn, Move, Enter };

    void ApplyStartValue(const InOutSequence& step);
    Tween Step(const InOutSequence& step, Phase phase, const std::function<void()>& bump = {});
    Tween Motion(const InOutSequence& step);
    Tween Arc(const InOutSequence& step);
    Ref<SceneObject> MakeParticle(AnimateParticle kind, Phase phase);
    /// Copies fly in their parent's space, which follows the camera.
    Vec2 Local(Vec2 world) const { return copy.Parent()->WorldToLocal(world); }

    static void Bump(ClaimManager& player, AnimateTargets aim, const EnterSequence& step);

    ClaimManager& player;
    const InOutAsset& asset;
    InOutObject& visual;
    SceneObject& copy;
};

}  // namespace glimmer::claim
