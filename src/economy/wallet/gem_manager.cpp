/*
 * Passes coin reads and writes to the wallet, so a negative value throws there and changes
 * nothing.
 */
#include "economy/wallet/gem_manager.h"

#include "economy/wallet/gift_manager.h"

namespace glimmer::economy {

int GemManager::Gems() {
    return GiftManager::Instance->ActualUserGifts().coin;
}

void GemManager::SetGems(int value) {
    GiftManager::Instance->SetGiftData(GiftType::Coin, value);
}

}  // namespace glimmer::economy
