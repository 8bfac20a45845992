#pragma once

#include "gameplay/balls/ball_color.h"
#include "platform/widgets/widget.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::shooting {

/// Fills a side booster for coins.
class SideBoosterShopUI final : public ui::PopupEnums {
public:
    Widget Layout();

    /// Fills in the open popup, for the booster of this plain colour.
    void SetVisuals(gameplay::BallColor boosterColor);
    void BuyBooster();

private:
    gameplay::BallColor color = gameplay::BallColor::red;
    Ref<Image> picture, ball;
    Ref<Label> header, description, priceText;
};

}  // namespace glimmer::shooting
