#pragma once

#include "platform/runtime/component.h"

namespace glimmer::inline platform {
class Label;
}

namespace glimmer::features {

class RewardedCampaignManager;

/// A tester's view of the rewarded campaign: what the current one holds, and shortcuts to its last ad and its start.
class RewardedCampaignTestPopup final : public Component {
public:
    Ref<Label> currentCampaign;

    void GetCurrentCampaign();
    void SetRewardCountToLastRewardCount();
    void ResetCampaignData();

    void OnStart() override;

private:
    Ref<RewardedCampaignManager> manager;
};

}  // namespace glimmer::features
