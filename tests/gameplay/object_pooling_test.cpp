/*
 * Asks the effect pools for more effects than they hold and checks how they grow, and that each
 * effect is given back within about a second.
 */
#include "gameplay/effects/object_pooling.h"

#include "platform/graphics/text_renderer.h"
#include "tests/gameplay/level_test.h"

namespace glimmer::gameplay {
namespace {

using enum ParticleType;
using EffectPoolTest = LevelTest;

TEST_F(EffectPoolTest, ItGrowsByOneForEveryTwoRequestsBeyondItsSizeAndIsFreeASecondLater) {
    Play({.rows = {"g"}});
    Do("run 3");
    ObjectPooling& pools = *ObjectPooling::Instance;
    ASSERT_EQ(pools.CheckList(iceParticles).size(), 30u);
    for (int round = 0; round < 2; ++round) {
        // The first round asks 35 times for 30 entries: five too many, and one new entry for every
        // two makes 33. The second asks 33 times, which fits.
        for (int i = 0; i < 35 - 2 * round; ++i) {
            const SceneObject& effect = *pools.BallExplParticleFunction({1, 2}, iceParticles);
            EXPECT_TRUE(effect.IsActive() && effect.Position() == Vec2(1, 2));
        }
        EXPECT_EQ(pools.CheckList(iceParticles).size(), 33u);
        Do("run 1.1");
        for (const PoolCheck& check : pools.CheckList(iceParticles)) {
            EXPECT_FALSE(check.isInUse || check.poolCheckObject->IsActive());
        }
    }
    EXPECT_EQ(pools.BallExplParticleFunction({}, ParticleType{4}), nullptr);

    auto& text = *pools.BallExplParticleFunction({}, scoreText)->GetInChildren<TextRenderer>();
    text.SetText("10");
    Do("run 1.1");
    // A returned text is emptied but its renderer stays active, ready for the next score.
    EXPECT_EQ(text.Text(), "");
    EXPECT_TRUE(text.IsActive());
    EXPECT_FALSE(pools.CheckList(scoreText)[0].isInUse);
}

}  // namespace
}  // namespace glimmer::gameplay
