/*
 * Passes the map's campaign step on to the manager, which opens the offer or reports no action;
 * without a manager the step ends at once.
 */
#include "features/campaigns/campaign_step.h"

#include "features/campaigns/campaigns_manager.h"

namespace glimmer::features {

void CampaignSequenceController::CampaignsSequenceStart() {
    if (!CampaignsManager::Instance) return OnSequenceElementNoAction();
    CampaignsManager::Instance->CampaignSequenceStart();
}

bool CampaignSequenceController::IsEndedBy(const ui::Popup* closed) const {
    return CampaignsManager::Instance && CampaignsManager::Instance->IsStepPopup(closed);
}

}  // namespace glimmer::features
