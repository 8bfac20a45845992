#pragma once

#include "economy/gifts/gift_look.h"
#include "shooting/boosters/boost_type.h"
#include "ui/kit/kit.h"

// What the boosters' buttons and shops have in common.
namespace glimmer::shooting {

/// The side of a button on the bar.
inline constexpr float BarButtonSize = 132;
inline constexpr float DimmedOpacity = 0.4f;

inline Art BoosterIcon(BoostType type) {
    if (type == BoostType::RewardedDynamite) return "icons/dynamite";
    return economy::GiftIcon(economy::BoostTypeExtensions::ToGiftType(type));
}

inline Widget BarButtonPicture(Art art) {
    return Icon(std::move(art), BarButtonSize * 0.74f).At(Anchor::Center, {0, 4});
}

/// A shop's wares on show, over a line that says what they do.
inline Widget Showcase(Ref<Image>* picture, Ref<Label>* description) {
    return Column({ui::Shining(Icon({}, 270).Bind(picture).Add<ui::Bob>(), 480), ui::Paragraph(description)}, 30)
        .FillWidth();
}

}  // namespace glimmer::shooting
