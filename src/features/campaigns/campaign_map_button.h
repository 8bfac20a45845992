#pragma once

#include "platform/widgets/widget.h"

namespace glimmer::features {

/// The campaign's button on the map: its hero's badge, the discount and the time left.
class CampaignMapButtonController final : public Component {
public:
    static Widget Face();

    void OnEnable() override;

private:
    Widget Layout();

    Ref<Image> badgeImage;
    Ref<Label> discountText, timerText;
    Ref<Button> campaignButton;
};

}  // namespace glimmer::features
