/*
 * Gives each gift type its plain icon, read from one scene component that puts itself forward as
 * the shared instance when it is created.
 */
#include "claim/icons_place_holder.h"

#include "foundation/routines/behaviour_extensions.h"

namespace glimmer {

void claim::IconsPlaceHolder::OnCreate() {
    BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance);
}

// Instance is used without a check, so the component must exist before the first call. Unlimited
// and counted boosts share a case: both aim boosts give icons.aim.
Art economy::GiftTypeExtension::GetSprite(GiftType type) {
    using enum GiftType;
    const claim::IconsPlaceHolder& icons = *claim::IconsPlaceHolder::Instance;
    switch (type) {
        case MenuPlayBooster_AimBoost:
        case Unlimited_MenuplayBooster_AimBoost: return icons.aim;
        case MenuPlayBooster_ExtraSwitchBall:
        case Unlimited_MenuplayBooster_ExtraSwitchBall: return icons.extraSwitch;
        case GamePlayBooster_ColorBall: return icons.colorBall;
        case GamePlayBooster_Fireball: return icons.fireBall;
        case GamePlayBooster_ExtraFiveBalls: return icons.fiveMoreBall;
        case Coin: return icons.star;
        case UnlimitedLife: return icons.life;
        case PlayOn_ExtraMove1: return icons.extraMove1;
        case PlayOn_ExtraMove3: return icons.extraMove3;
        case SingleLife: break;
    }
    RejectGiftType("type", type);
}

}  // namespace glimmer
