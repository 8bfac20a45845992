/*
 * Keeps a swarm of short-lived particles on a clock of its own and draws each one from a formula
 * of its age, so nothing is integrated from frame to frame. `LateUpdate` moves the clock through
 * `Advance`, which drops the dead and then spawns what fell due in the step. Painting replays each
 * particle's stored random stream to get the same traits again. Births, deaths and `startedAt` are
 * all readings of `now`, which stands still while nothing plays.
 */
#include "platform/graphics/particle_system.h"

#include "platform/graphics/painter.h"
#include "platform/runtime/time.h"

namespace glimmer::inline platform {
namespace {

/// Keeps a looping recipe without a duration from running endless rounds in one frame.
constexpr float ShortestRound = 0.01f;

float Draw(RandomStream& chance, Between range) {
    return chance.Range(range.min, range.max);
}

// Steps {1, 1, 0} at progress 0.75 give place 1.5, halfway between the last two: 0.5. At progress
// 1 `before` is already the last index, hence the `min`.
template <class T>
T OverLife(const std::vector<T>& steps, float progress, T steady) {
    if (steps.empty()) return steady;
    const float place = Clamp01(progress) * static_cast<float>(steps.size() - 1);
    const auto before = static_cast<std::size_t>(place);
    return Lerp(steps[before], steps[std::min(before + 1, steps.size() - 1)], place - static_cast<float>(before));
}

struct Flight {
    Vec2 offset, velocity;
};

// Solved exactly, so frame rate doesn't change the path. With drag, velocity decays towards
// `terminal`: 100 at drag 1 without gravity has flown 63 after a second and still has 37. Near
// zero drag the divisions would blow up, so a plain parabola stands in.
Flight FlightAfter(float seconds, Vec2 velocity, Vec2 gravity, float drag) {
    constexpr float LeastDrag = 0.01f;
    if (drag < LeastDrag) return {(velocity + gravity * (seconds / 2)) * seconds, velocity + gravity * seconds};
    const Vec2 terminal = gravity / drag;
    const float left = std::exp(-drag * seconds);
    return {terminal * seconds + (velocity - terminal) * ((1 - left) / drag), terminal + (velocity - terminal) * left};
}

}  // namespace

ParticleSystem::ParticleSystem(ParticleRecipe recipe, SortingLayer layer, int order) : recipe(std::move(recipe)) {
    SetSorting(layer, order);
    // The parameter of the same name has been moved from; only the member still holds the recipe.
    additive = this->recipe.additive;
}

void ParticleSystem::Play() {
    emitting = hasPlayed = true;
    startedAt = now;
    if (recipe.additive) additive = true;
    if (recipe.loop && recipe.prewarm) {
        // Sets the clock back by the longest life and runs it forward again, so `now` ends where
        // it was. Anything born earlier would be dead by then.
        now = startedAt -= recipe.life.max;
        Advance(recipe.life.max);
    }
}

void ParticleSystem::Emit(int count) {
    hasPlayed = true;
    for (int i = 0; i < count; ++i) Spawn(now);
}

float ParticleSystem::Duration() const {
    return EmissionLength() + recipe.life.max;
}

void ParticleSystem::OnEnable() {
    if (recipe.playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
    // Otherwise a system with `destroyWhenDone` that doesn't play on enable would destroy its
    // object in the first update after coming back.
    hasPlayed = false;
}

void ParticleSystem::LateUpdate() {
    if (IsPlaying()) Advance(recipe.unscaledTime ? Time::UnscaledDelta() : Time::Delta());
    if (recipe.destroyWhenDone && hasPlayed && !IsPlaying()) Object().Destroy();
}

float ParticleSystem::EmissionLength() const {
    float length = recipe.rate > 0 ? recipe.duration : 0;
    for (const ParticleBurst& burst : recipe.bursts) length = std::max(length, burst.time);
    return length;
}

void ParticleSystem::Advance(double seconds) {
    const double from = now - startedAt;
    now += seconds;
    const double to = now - startedAt;
    std::erase_if(particles, [this](const Particle& particle) { return particle.death <= now; });
    if (!emitting) return;

    // Calls `spawn` for each of the moments first, first + interval... that lies in this step and before `end`.
    const auto each = [&](double first, double interval, double end, const auto& spawn) {
        // A step includes its start but not its end, which the next step takes, so no moment is
        // lost or doubled. With interval 0.1, a step from 0.25 to 0.45 gives n = 3 and 4: births
        // at 0.3 and 0.4.
        for (double n = std::max(0.0, std::ceil((from - first) / interval));
             n < std::ceil((std::min(to, end) - first) / interval); ++n) {
            spawn(startedAt + first + n * interval);
        }
    };
    const double round = std::max(recipe.duration, ShortestRound);
    for (const ParticleBurst& burst : recipe.bursts) {
        // Without looping, the end half a round later leaves only n = 0, so the burst comes once.
        each(burst.time, round, recipe.loop ? to : burst.time + round / 2, [&](double birth) {
            for (int i = 0; i < burst.count; ++i) Spawn(birth);
        });
    }
    if (recipe.rate > 0) {
        each(0, 1.0 / recipe.rate, recipe.loop ? to : recipe.duration, [&](double birth) { Spawn(birth); });
    }
    // Strictly later: a burst exactly at the end is not in a step that stops there, and needs one
    // more.
    if (!recipe.loop && to > EmissionLength()) emitting = false;
}

void ParticleSystem::Spawn(double birth) {
    RandomStream traits(Random::Looks().Bits());
    const double death = birth + Draw(traits, recipe.life);
    // In a long step or a prewarm a particle may already have died. Keeping only later deaths also
    // keeps its lifetime above zero, by which `PaintParticle` divides.
    if (death > now) particles.push_back({birth, death, traits, recipe.worldSpace ? Object().ToWorld() : Affine()});
}

void ParticleSystem::Paint(Painter& painter) {
    const Painter swarm = (recipe.worldSpace ? painter.InWorld() : painter).WithRoughSizes();
    const Affine unit = Affine::From({}, 0, Vec2(LocalUnit()));
    for (const Particle& particle : particles) {
        PaintParticle(recipe.worldSpace ? swarm.WithTransform(particle.origin * unit) : swarm, particle);
    }
}

void ParticleSystem::PaintParticle(const Painter& painter, const Particle& particle) const {
    // A copy, so that every frame draws the same values. The order of the draws decides which
    // trait gets which value.
    RandomStream traits = particle.traits;
    const auto age = static_cast<float>(now - particle.birth);
    const float progress = age / static_cast<float>(particle.death - particle.birth);

    const Vec2 heading = Rotated({1, 0}, Draw(traits, recipe.direction));
    Vec2 start = heading * Draw(traits, recipe.radius);
    start += Vec2{traits.Value() - 0.5f, traits.Value() - 0.5f} * recipe.area;
    // Gravity pulls down in the world even if the object is turned; normalising keeps the
    // transform's scale out of its strength.
    const Vec2 down = Normalized((recipe.worldSpace ? particle.origin : Object().ToWorld()).Inverse().Vector({0, -1}));
    const Flight flight = FlightAfter(age, heading * Draw(traits, recipe.speed), down * recipe.gravity, recipe.drag);

    float degrees = Draw(traits, recipe.rotation);
    degrees += Draw(traits, recipe.spin) * age;
    if (recipe.alignToVelocity) degrees += glm::degrees(std::atan2(flight.velocity.y, flight.velocity.x));
    const float width = Draw(traits, recipe.size) * OverLife(recipe.sizeOverLife, progress, 1.0f);
    Color tint = OverLife(recipe.colorOverLife, progress, Color());
    if (!recipe.colors.empty()) tint = tint * traits.Pick(recipe.colors);
    tint.a *= OverLife(recipe.alphaOverLife, progress, 1.0f);

    const Painter placed = painter.WithTransform(Affine::From(start + flight.offset, degrees, Vec2(width)));
    // Scaled to a width of 1, so a 64 by 32 picture becomes 1 by 0.5 and `width` sets its final
    // size. Art that has no width paints nothing.
    if (const Vec2 natural = recipe.art.Size(); natural.x > 0) {
        placed.Quad(recipe.art, Rect::Around({}, natural / natural.x), tint);
    } else if (!recipe.art) {
        placed.Solid(Rect::Around({}, {1, 1}), tint);
    }
}

}  // namespace glimmer::inline platform
