#pragma once

#include "platform/widgets/widget.h"
#include "shooting/boosters/boost_type.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::shooting {

/// Sells the bar's boosters: the balls in three packs, the five extra balls singly.
class BoostShop final : public ui::PopupEnums {
public:
    Widget Layout();

    /// Fills in the open popup, once, and pauses the level.
    void SetBoost(BoostType type);
    /// The packs count from 1.
    void BuyBoost(int sectionId);

private:
    BoostType boostType = BoostType::ColorBallBoost;
    Ref<Image> icon;
    Ref<Label> head, description;
    Ref<SceneObject> boosterRows;
};

}  // namespace glimmer::shooting
