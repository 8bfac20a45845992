#pragma once

#include "features/common/feature_step.h"

namespace glimmer::features {

/// The map's step in which the campaign offer may open by itself.
class CampaignSequenceController final : public FeatureStep<CampaignSequenceController> {
public:
    void CampaignsSequenceStart();

private:
    bool IsEndedBy(const ui::Popup* closed) const override;
};

}  // namespace glimmer::features
