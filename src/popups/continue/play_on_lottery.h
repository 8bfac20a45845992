#pragma once

#include "claim/flights/in_out_name.h"
#include "economy/gifts/gift_class.h"
#include "platform/widgets/widget.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::popups {

/// The wheel. It spins by itself; coins lead back to the offer, and any other prize back to the level.
class PlayOnLottery final : public ui::PopupEnums {
public:
    Widget Layout();
    void OnStart() override;

private:
    Widget Slice(int index);
    Routine SpinLottery();
    Routine GiveCoins(int amount, Vec2 from);
    Routine GiveMovesAndBoosters(economy::GiftClassList reward);
    void InOutOnTargetHandler(claim::InOutName name, float t);

    Ref<SceneObject> lotteryGroup;
    std::vector<Ref<SceneObject>> slices;
};

}  // namespace glimmer::popups
