/*
 * Holds steps of a map sequence that do one thing and then report completion, which they must do
 * on every path for the sequence to go on. The routines report only after what they await has
 * ended.
 */
#include "screens/map/steps/map_steps.h"

#include "features/battle_pass/battle_pass_manager.h"
#include "features/piggy_bank/piggy_bank_manager.h"
#include "platform/runtime/application.h"
#include "screens/map/scroller/map_recycling_manager.h"
#include "screens/map/scroller/recycling_scroll_view.h"

namespace glimmer::ui {

Routine SlideMapSequenceController::SlideToCurrentLevel() {
    co_await MapRecyclingManager::Instance->SlideToCurrentLevelID();
    OnSequenceElementCompleted();
}

void ToggleMapSlideSequenceController::ToggleMapSliding(bool allowSliding) {
    MapRecyclingManager::Instance->scrollView->CanMove = allowSliding;
    OnSequenceElementCompleted();
}

// Either manager may be absent and is then passed over. The two run one after the other, and with
// neither the step completes at once.
Routine MapFlyersManager::MapFlyerSequenceStart() {
    if (features::PiggyBankManager::Instance) co_await features::PiggyBankManager::Instance->PlayMapButtonInout();
    if (features::BattlePassManager::Instance) co_await features::BattlePassManager::Instance->PlayMapButtonInout();
    OnSequenceElementCompleted();
}

void GarbageCollectionSequenceController::CollectGarbage() {
    Application::UnloadUnusedAssets.Raise();
    OnSequenceElementCompleted();
}

}  // namespace glimmer::ui
