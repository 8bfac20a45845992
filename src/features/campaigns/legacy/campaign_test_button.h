#pragma once

#include "economy/config/products.h"
#include "platform/runtime/component.h"

namespace glimmer::features {

/// A tester's shortcut to one offer: its button makes that type current and opens it at once.
class CampaignTestButton final : public Component {
public:
    economy::CampaignTypes campaignType = economy::CampaignTypes::Small_A;

    void OnCreate() override;

private:
    void Open();
};

}  // namespace glimmer::features
