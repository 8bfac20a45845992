#pragma once

#include "platform/widgets/widget.h"
#include "shooting/boosters/boost_type.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::shooting {

/// Sells one pre-level booster, which is then chosen.
class BoostShopMap final : public ui::PopupEnums {
public:
    Widget Layout();

    /// Fills in the open popup.
    void SetBoost(BoostType type);
    void BuyBoost();

private:
    BoostType boostType = BoostType::AimBoost;
    Ref<Image> icon;
    Ref<Label> header, description, price;
};

}  // namespace glimmer::shooting
