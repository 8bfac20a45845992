/*
 * Dresses the rooster's figure with a crown and a gift medal chosen by the crown number. AddTo
 * finds the figure's parts, adds the component to the crown part and hangs three hidden gift
 * pictures on the medal. The sprites are set there and again whenever the crown part is enabled,
 * so they follow the current crown number.
 */
#include "shooting/launcher/rooster_hat.h"

#include "platform/animation/figure.h"
#include "platform/graphics/sprite_renderer.h"
#include "ui/scenes/played_level.h"
#include "ui/scenes/played_map.h"

namespace glimmer::shooting {
namespace {

constexpr int FirstCrown = 2, TopCrown = 4;

/// A gift picture on the medal, hidden until a crown level keeps it.
Ref<SceneObject> GiftPicture(SceneObject& parent, const char* name, Art art, int order) {
    SceneObject& picture = parent.AddChild(name);
    picture.Add<SpriteRenderer>(std::move(art), SortingLayer::Default, order);
    picture.SetLocalScale(0.5f);
    picture.SetActive(false);
    return &picture;
}

}  // namespace

RoosterHat& RoosterHat::AddTo(SceneObject& rooster) {
    Figure& figure = rooster.Require<Figure>();
    SceneObject& crown = figure.Part("crown");
    SceneObject& gift = figure.Part("crown_gift");
    auto& hat = crown.Add<RoosterHat>();
    hat.crownSR = crown.Get<SpriteRenderer>();
    hat.giftSR = gift.Get<SpriteRenderer>();
    hat.giftTransform = &gift;
    // One step above the medal, so the gift pictures are drawn in front of it.
    const int order = hat.giftSR->sortingOrder + 1;
    hat.giftBomb = GiftPicture(gift, "Bomb", "balls/bomb", order);
    hat.giftPlusThreeBall = GiftPicture(gift, "PlusThreeBall", "balls/extra3_ball", order);
    hat.giftAimBoost = GiftPicture(gift, "AimBoost", "icons/aim", order);
    // The sprite references must be filled in first, because SetHatAndGiftSprite skips those that
    // are null.
    hat.SetHatAndGiftSprite(ui::PlayedLevel::crownNumber());
    return hat;
}

void RoosterHat::OnEnable() {
    SetHatAndGiftSprite(ui::PlayedLevel::crownNumber());
}

void RoosterHat::SetHatAndGiftSprite(int crownNumber) {
    if (ui::PlayedMap::OnRewardMap() || crownNumber < FirstCrown || crownNumber > TopCrown) return;
    // Crown 2 gives index 0 and crown 4 gives index 2. The range check above keeps the index
    // inside the three-entry arrays.
    const auto look = static_cast<std::size_t>(crownNumber - FirstCrown);
    if (crownSR) crownSR->sprite = crownSprites[look];
    if (giftSR) giftSR->sprite = giftSprites[look];
}

void RoosterHat::SetGiftByCrownLevel(int crownLevel) {
    if (ui::PlayedMap::OnRewardMap()) return;
    const auto hide = [](const Ref<SceneObject>& picture) {
        if (picture) picture->SetActive(false);
    };
    // Only hides pictures and never shows one. Level 4 leaves the aim picture, 3 the extra balls
    // and 2 the bomb.
    switch (crownLevel) {
        case 4: hide(giftBomb), hide(giftPlusThreeBall); break;
        case 3: hide(giftBomb), hide(giftAimBoost); break;
        case 2: hide(giftPlusThreeBall), hide(giftAimBoost); break;
        default: break;
    }
}

}  // namespace glimmer::shooting
