/*
 * Passes the start of both crown steps to the crown manager, whose Instance must exist by then,
 * and lets a step end when the popup that closed is the crown popup.
 */
#include "features/crown/crown_steps.h"

#include "features/crown/crown_manager.h"
#include "ui/popup_stack/popup_holders.h"

namespace glimmer::features {

void CrownSequenceController::CrownSequenceStart() {
    CrownManager::Instance->CheckActiveCrown();
}

bool CrownSequenceController::IsEndedBy(const ui::Popup* closed) const {
    return closed == ui::PopupReferenceHolderMap::Crown();
}

void CrownSessionSequenceController::CrownSessionSequenceStart() {
    CrownManager::Instance->CrownSessionSequenceStart();
}

bool CrownSessionSequenceController::IsEndedBy(const ui::Popup* closed) const {
    return closed == ui::PopupReferenceHolderMap::Crown();
}

}  // namespace glimmer::features
