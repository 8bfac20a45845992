#pragma once

#include <vector>

#include "features/rewarded_campaign/rewarded_campaign_data.h"
#include "platform/runtime/event.h"
#include "ui/popup_stack/popup_enums.h"

namespace glimmer::inline platform {
class Button;
class Label;
}  // namespace glimmer::inline platform

namespace glimmer::ui {
class ProgressView;
}

namespace glimmer::features {

/// The ads still to watch for the campaign's bundle, one lock for each, and how many levels are left to watch them.
class RewardedCampaignPopup final : public ui::PopupEnums {
public:
    Widget Layout();

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void RefreshTexts();
    void ChangeButtonStatus(bool isActive);
    Routine PlayUnlockAnimation();

    NewRewardedCampaign _currentCampaign;
    int _rewardCount = 0;
    Event<> _checkIfRewardedEnds;

    Ref<Label> levelDescriptionText, prizeBadgeText;
    Ref<ui::ProgressView> progressBar;
    Ref<Button> rewardWatchButton;
    Ref<SceneObject> watchButton, lockObject, giftsRow;
};

/// The rewarded campaign's button on the map.
class RewardedCampaignMapButton final : public Component {
public:
    static Widget Face();

    void SetParticle(bool shown);

    void OnEnable() override;

private:
    Widget Layout();
    void OnClick();

    Ref<SceneObject> campaignButton, particle;
};

}  // namespace glimmer::features
