/*
 * Finds a level's campaign by scanning the list in order, so of overlapping ranges the earlier
 * wins.
 */
#include "features/rewarded_campaign/rewarded_campaign_data.h"

namespace glimmer::features {

// The pointer leads into `campaigns` and dangles once that vector is replaced.
const NewRewardedCampaign* RewardedCampaignRemoteData::GetCampaignData(int level) const {
    for (const NewRewardedCampaign& campaign : campaigns) {
        if (campaign.Holds(level)) return &campaign;
    }
    return nullptr;
}

}  // namespace glimmer::features
