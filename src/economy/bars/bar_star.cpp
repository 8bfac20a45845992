/*
 * Keeps one label equal to the wallet's displayed coin count, reading it once when enabled and
 * then on each update event until disabled.
 */
#include "economy/bars/bar_star.h"

#include "economy/wallet/gift_manager.h"
#include "platform/widgets/label.h"

namespace glimmer::economy {

void BarStar::OnEnable() {
    Show(GiftManager::Instance->DisplayedUserGifts());
    GiftManager::Instance->OnDisplayValuesUpdated.Subscribe(this, &BarStar::Show);
}

void BarStar::OnDisable() {
    if (GiftManager::Instance) GiftManager::Instance->OnDisplayValuesUpdated.Unsubscribe(this);
}

void BarStar::Show(const GiftsStored& gifts) {
    gemCount->SetNumber(gifts.coin);
}

}  // namespace glimmer::economy
