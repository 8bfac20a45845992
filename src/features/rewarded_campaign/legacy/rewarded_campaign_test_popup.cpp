/*
 * Shows testers the current rewarded campaign as text and changes its ad count through the
 * campaign manager. `OnStart` picks up the manager, and without one the actions do nothing. Both
 * shortcuts write to the same stored count that the real campaign uses.
 */
#include "features/rewarded_campaign/legacy/rewarded_campaign_test_popup.h"

#include "features/rewarded_campaign/rewarded_campaign_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "platform/widgets/label.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::features {

void RewardedCampaignTestPopup::OnStart() {
    manager = RewardedCampaignManager::Instance;
}

void RewardedCampaignTestPopup::GetCurrentCampaign() {
    if (!manager || !currentCampaign) return;
    // Outside every range this is the empty campaign, so the text shows zeros and no gifts.
    const NewRewardedCampaign& campaign = manager->CurrentCampaign();
    std::string text = fmt::format("Starting Level: {0} - ", campaign.StartingLevel);
    text += fmt::format("Ending Level: {0}", campaign.EndingLevel);
    text += "\n";
    text += " Current Campaign Gifts:";
    for (const economy::GiftClass& gift : manager->GetCurrentCampaignGifts().giftClasses) {
        text += fmt::format("Gift: {0}", EnumName(gift.giftType));
        text += fmt::format(" - {0}", gift.amount);
        text += "\n";
    }
    text += fmt::format("Ad Count: {0}\n", campaign.rewardCount);
    text += fmt::format("Popup Repeat Count: {0}\n", campaign.PopupRepeatCount);
    currentCampaign->SetText(text);
}

void RewardedCampaignTestPopup::SetRewardCountToLastRewardCount() {
    if (!manager) return;
    // One short of the goal: with 5 ads to watch the count becomes 4, and the next ad reaches it.
    manager->rewardedAdCount = manager->CurrentCampaign().rewardCount - 1;
    manager->SaveData();
    Log::Info("Rewarded Campaign Test | Reward count has been set!");
}

void RewardedCampaignTestPopup::ResetCampaignData() {
    if (!manager) return;
    manager->rewardedAdCount = 0;
    StaticPlayerPref::SetRewardedHasPlayerFinishedCurrentCampaign(false);
    // Stored before the map loads, as the manager's `OnStart` reads the count back from the
    // preferences.
    manager->SaveData();
    Log::Info("Rewarded Campaign Test | Reward count has been reset");
    if (ui::SceneController::Instance) ui::SceneController::Instance->LoadSceneAsync(ui::SceneNames::Map);
}

}  // namespace glimmer::features
