/*
 * Runs particle recipes for set times and checks how many particles live, and when a finished
 * effect destroys itself.
 */
#include "platform/graphics/particle_system.h"

#include "tests/support/runtime_test.h"

namespace glimmer {
namespace {

class Particles : public RuntimeTest {
protected:
    static ParticleSystem& Make(ParticleRecipe recipe) {
        return SceneObject::Create("Particles").Add<ParticleSystem>(std::move(recipe));
    }
};

TEST_F(Particles, BurstsAndRatesEmitEachParticleOnce) {
    auto& once = Make({.bursts = {{5}, {3, 0.5f}}, .rate = 10, .life = 100});
    auto& looping = Make({.bursts = {{2}}, .rate = 100, .duration = 0.5f, .loop = true, .life = 100});
    RunFor(0.25);
    // The 3 come from the rate, at 0, 0.1 and 0.2 seconds; the second burst is due only at 0.5.
    EXPECT_EQ(once.ParticleCount(), 5 + 3);
    RunFor(2);
    EXPECT_EQ(once.ParticleCount(), 5 + 3 + 10);
    // In 2.25 seconds five loops of 0.5 have begun, each with its burst of 2, and the rate adds
    // 100 * 2.25 = 225.
    EXPECT_NEAR(looping.ParticleCount(), 5 * 2 + 225, 1);
}

TEST_F(Particles, APrewarmedSystemStartsFullAndHidingClearsIt) {
    auto& system = Make({.rate = 10, .loop = true, .prewarm = true, .life = 3});
    EXPECT_NEAR(system.ParticleCount(), 30, 1);
    RunFor(1);
    EXPECT_NEAR(system.ParticleCount(), 30, 1);
    system.Object().SetActive(false);
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(Particles, AnEffectGoesWithItsLastParticleOnItsOwnClock) {
    ParticleRecipe recipe{.bursts = {{4, 0.5f}}, .life = 1, .destroyWhenDone = true};
    const Ref<ParticleSystem> scaled = Make(recipe);
    recipe.unscaledTime = true;
    const Ref<ParticleSystem> unscaled = Make(recipe);
    Time::SetScale(0);
    // The burst at 0.5 lives 1 second, so the end at 1.5 falls between the two checks.
    RunFor(1.4);
    EXPECT_TRUE(unscaled);
    RunFor(0.2);
    EXPECT_FALSE(unscaled);
    EXPECT_TRUE(scaled);
}

}  // namespace
}  // namespace glimmer
