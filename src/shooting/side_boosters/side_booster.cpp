/*
 * Keeps the count of one meter, and raises its event only after the count is updated, so that
 * listeners read the new state.
 */
#include "shooting/side_boosters/side_booster.h"

#include <algorithm>

#include "shooting/launcher/catapult_manager.h"

namespace glimmer::shooting {

bool SideBooster::CanUsable() const {
    return IsFull() && CatapultManager::Instance->MainCatapultBall();
}

void SideBooster::Initialize(int current, int max) {
    // A negative maximum becomes 0, which `IsActive` takes to mean that the level lacks this
    // booster.
    maxProgress = std::max(max, 0);
    currentProgress = std::clamp(current, 0, maxProgress);
}

void SideBooster::GainProgress(int amount) {
    // A gain stops at the maximum: at 8 of 10, a gain of 5 adds 2. A full meter adds 0 but still
    // raises the event.
    currentProgress += std::min(amount, maxProgress - currentProgress);
    OnProgressChanged.Raise();
}

bool SideBooster::TryUseBooster() {
    if (!CanUsable()) return false;
    currentProgress = 0;
    OnProgressChanged.Raise();
    return true;
}

}  // namespace glimmer::shooting
