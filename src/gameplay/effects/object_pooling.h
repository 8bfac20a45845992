#pragma once

#include <array>
#include <vector>

#include "platform/runtime/component.h"

namespace glimmer::gameplay {

enum class ParticleType { ballExplParticle, honeyParticle, scoreText, iceParticles };

struct PoolCheck {
    Ref<SceneObject> poolCheckObject;
    bool isInUse = false;
};

/// The effects that a single shot can need by the dozen, made ahead of time and used again and again.
class ObjectPooling : public Component {
public:
    static inline Ref<ObjectPooling> Instance;

    int startInstantiateBallExplCount = 20;
    int startInstantiatePotExplCount = 50;
    int startInstantiatScoreCount = 30;
    int startInstantiatIceCount = 30;

    /// Shows an effect at a world position for a second. A score text has a `TextRenderer` among its children, for the
    /// caller to fill in. Null for an unknown type.
    SceneObject* BallExplParticleFunction(Vec2 position, ParticleType particleType);
    /// Ignores index -1 and unknown types.
    void SetIsInUseByIndexParticle(int index, bool isInUse, ParticleType particleType);
    const std::vector<PoolCheck>& CheckList(ParticleType type) const { return pools.at(std::size_t(type)); }

    void OnCreate() override { ClaimSlot(Instance); }
    void OnStart() override { StartRoutine(Fill()); }

private:
    Routine Fill();
    /// The new object counts as free.
    SceneObject& Grow(ParticleType type, Vec2 position);

    std::array<std::vector<PoolCheck>, 4> pools;
};

/// On every pooled object: plays it, and gives its slot back.
class ObjectPoolingElement : public Component {
public:
    ObjectPoolingElement(ParticleType ptype, int particlePoolIndex)
        : ptype(ptype), particlePoolIndex(particlePoolIndex) {}

    /// Hides the effect, or empties a score text, which is never hidden.
    void DisableObject();
    /// Starts the effect that has just been handed out.
    void Show();

    void OnEnable() override;
    void OnDisable() override { Release(); }

private:
    void Release();

    ParticleType ptype;
    int particlePoolIndex;
};

}  // namespace glimmer::gameplay
