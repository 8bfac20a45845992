/*
 * Forwards the start of two feature steps to `BattlePassManager` and tells each one which popup's
 * closing ends it.
 */
#include "features/battle_pass/battle_pass_steps.h"

#include "features/battle_pass/battle_pass_manager.h"
#include "ui/popup_stack/popup_holders.h"

namespace glimmer::features {

using Popups = ui::PopupReferenceHolderMap;

void BattlePassMapSequenceController::BattlePassMapSequenceStart() {
    BattlePassManager::Instance->MapSequenceStart();
}

bool BattlePassMapSequenceController::IsEndedBy(const ui::Popup* closed) const {
    return closed == Popups::BattlePass();
}

void BattlePassSessionSequenceController::BattlePassSessionSequenceStart() {
    BattlePassManager::Instance->SessionSequenceStart();
}

bool BattlePassSessionSequenceController::IsEndedBy(const ui::Popup* closed) const {
    // The ended-month popup closing while gifts are still unclaimed doesn't end the step; it then
    // runs on until the previous-rewards popup closes.
    return closed == Popups::BattlePassPreviousRewards() ||
           (closed == Popups::BattlePassEnded() && !BattlePassManager::Instance->HasAnyUnclaimedGift());
}

}  // namespace glimmer::features
