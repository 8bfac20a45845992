#pragma once

#include <vector>

#include "platform/graphics/art.h"
#include "platform/graphics/drawable.h"
#include "platform/runtime/random.h"

namespace glimmer::inline platform {

/// A value drawn anew for each particle.
struct Between {
    float min = 0, max = 0;

    constexpr Between(float value = 0) : min(value), max(value) {}
    constexpr Between(float min, float max) : min(min), max(max) {}
};

struct ParticleBurst {
    int count = 0;
    /// Seconds after the start of each round.
    float time = 0;
};

/// Lengths are canvas units (a ball is about 100 across) wherever the system is placed; times are seconds.
///
///     const ParticleRecipe Sparks{.art = "effects/spark", .bursts = {{12}}, .life = {0.3f, 0.6f},
///                                 .speed = {300, 700}, .size = {24, 48}, .sizeOverLife = {1, 0}};
struct ParticleRecipe {
    Art art;
    std::vector<ParticleBurst> bursts;
    /// Particles a second, for `duration`.
    float rate = 0;
    /// The length of one round of emission.
    float duration = 1;
    bool loop = false;
    /// Starts as if it had long been running; for a looping system.
    bool prewarm = false;

    Between life = 1;
    Between speed = 0;
    /// Degrees; 90 is up.
    Between direction{0, 360};
    /// A particle starts this far along its direction, from a random point of `area`.
    Between radius = 0;
    Vec2 area;
    /// Downwards, a second squared.
    float gravity = 0;
    /// How fast speed dies away: at 1, to about a third in a second.
    float drag = 0;

    /// The width.
    Between size = 40;
    Between rotation = 0;
    /// Degrees a second.
    Between spin = 0;
    /// Turns the picture's right side the way it flies.
    bool alignToVelocity = false;
    /// Each particle takes one of these.
    std::vector<Color> colors;

    /// Factors at even steps from birth to death; none is a steady 1.
    std::vector<float> sizeOverLife;
    std::vector<float> alphaOverLife{1, 1, 0};
    std::vector<Color> colorOverLife;

    bool additive = false;
    /// Particles stay behind when the object moves on.
    bool worldSpace = false;
    bool playOnEnable = true;
    bool unscaledTime = false;
    /// Destroys the object when the last particle has died.
    bool destroyWhenDone = false;
};

/// A particle is only its birth; where it is now is worked out when it is drawn. Hiding the system clears it.
class ParticleSystem : public WorldDrawable {
public:
    explicit ParticleSystem(ParticleRecipe recipe = {}, SortingLayer layer = SortingLayer::Effects, int order = 0);

    ParticleRecipe recipe;

    /// Starts emitting from the beginning. Living particles stay.
    void Play();
    /// Ends emission and lets the living particles die.
    void Stop() { emitting = false; }
    void Clear() { particles.clear(); }
    void Emit(int count);

    /// While it emits or has living particles.
    bool IsPlaying() const { return emitting || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    /// From `Play` to the latest death that one round can bring.
    float Duration() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Paint(Painter& painter) override;
    /// A looping swarm, such as fireflies, is there for show.
    bool IsAmbient() const override { return recipe.loop; }

private:
    struct Particle {
        double birth, death;
        /// The rest of its traits come from this.
        RandomStream traits;
        /// The object's transform at its birth.
        Affine origin;
    };

    float EmissionLength() const;
    void Advance(double seconds);
    void Spawn(double birth);
    void PaintParticle(const Painter& painter, const Particle& particle) const;

    std::vector<Particle> particles;
    /// Seconds on the system's own clock.
    double now = 0, startedAt = 0;
    bool emitting = false, hasPlayed = false;
};

}  // namespace glimmer::inline platform
