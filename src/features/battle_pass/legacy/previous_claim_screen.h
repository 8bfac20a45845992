#pragma once

#include <vector>

#include "economy/gifts/gift_class.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::claim {
class SingleGift;
}

namespace glimmer::features {

/// What an ended month left unclaimed, without a chest: a tap on its claim button pays it all in one go, and only
/// then is the track started again. No flow opens
/// it: last month's rewards come in the chest.
class BattlePassPreviousClaimScreen final : public ui::PopupEnums {
public:
    std::vector<economy::GiftClass> Rewards;

    Widget Layout();
    std::vector<economy::GiftClass> GetClaimData() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDeviceBack() override {}

private:
    void OnClaimButtonClicked();
    Routine FlyRewards();
    void ReleaseCounters();

    Ref<Button> claimButton;
    Ref<SceneObject> rewardsGrid;
    std::vector<Ref<claim::SingleGift>> cells;
    bool claimed = false;
};

}  // namespace glimmer::features
