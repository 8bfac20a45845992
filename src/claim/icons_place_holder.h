#pragma once

#include "economy/gifts/gift_type.h"
#include "platform/graphics/art.h"
#include "platform/runtime/component.h"

namespace glimmer::claim {

/// The plain icons of gifts and side boosters, for screens that show the unlimited sign as a badge of its own.
class IconsPlaceHolder final : public Component {
public:
    static inline Ref<IconsPlaceHolder> Instance;

    Art star = "icons/coin", life = "icons/heart";
    Art colorBall = "icons/color_ball", fireBall = "icons/fireball", fiveMoreBall = "icons/five_balls";
    Art extraSwitch = "icons/extra_switch", aim = "icons/aim";
    Art blueSideBooster = "balls/side_booster_blue", yellowSideBooster = "balls/side_booster_yellow";
    Art greenSideBooster = "balls/side_booster_green", redSideBooster = "balls/side_booster_red";
    Art extraMove1 = "icons/extra_move1", extraMove3 = "icons/extra_move3";

    void OnCreate() override;
};

}  // namespace glimmer::claim

namespace glimmer::economy::GiftTypeExtension {

/// From the `IconsPlaceHolder`, which has none for a single life: that throws `std::out_of_range`.
Art GetSprite(GiftType type);

}  // namespace glimmer::economy::GiftTypeExtension
