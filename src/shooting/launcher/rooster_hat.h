#pragma once

#include <array>

#include "platform/graphics/art.h"
#include "platform/runtime/component.h"

namespace glimmer::inline platform {
class SpriteRenderer;
}

namespace glimmer::shooting {

/// The crown that the rooster wears on a streak, with the medal of the gifts it brings. It sits on the figure's crown
/// part, whose clips show and hide it.
class RoosterHat final : public Component {
public:
    Ref<SpriteRenderer> crownSR, giftSR;
    /// For crown numbers 2, 3 and 4.
    std::array<Art, 3> crownSprites{"rewards/crown_1", "rewards/crown_2", "rewards/crown_3"};
    std::array<Art, 3> giftSprites{"rewards/crown_medal_1", "rewards/crown_medal_2", "rewards/crown_medal_3"};
    Ref<SceneObject> giftBomb, giftPlusThreeBall, giftAimBoost;
    Ref<SceneObject> giftTransform;

    /// Puts the hat on the rooster's figure.
    static RoosterHat& AddTo(SceneObject& rooster);

    /// Leaves the pictures as they are on the reward map and for numbers without a crown.
    void SetHatAndGiftSprite(int crownNumber);
    /// Keeps only the gift picture of that crown level.
    void SetGiftByCrownLevel(int crownLevel);
    void UnlockEvent() {}

    void OnEnable() override;
};

}  // namespace glimmer::shooting
