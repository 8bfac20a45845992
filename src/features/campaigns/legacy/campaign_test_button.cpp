/*
 * On a click, makes the button's own offer type current without consulting the cycle or the buyer
 * tier, then opens the popup if the regular map is showing.
 */
#include "features/campaigns/legacy/campaign_test_button.h"

#include "economy/config/game_economy_initializer.h"
#include "features/campaigns/campaigns_manager.h"
#include "features/common/map_links.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "platform/widgets/button.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::features {

void CampaignTestButton::OnCreate() {
    Object().Require<Button>().Clicked.Subscribe(this, [this] { Open(); });
}

void CampaignTestButton::Open() {
    if (!CampaignsManager::Instance) return;
    // AutoOpenCampaignPopup opens only while this is 0, so a session count other than 0 keeps the
    // map's step from opening the offer as well.
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::CampaignWindowOpen,
                                     economy::GameEconomyInitializer::Current().campaignSessionCount);
    // Comes before the popup opens, so that the manager's offer is chosen by then. It can also
    // move the hero on, as in a normal check.
    CampaignsManager::Instance->SetCampaignType(campaignType);
    if (ui::SceneController::IsCurrentSceneMapRegular()) {
        if (const ui::Popup* popup = ui::PopupReferenceHolderMap::Campaign())
            ui::PopupManager::Instance->OpenPopup(popup);
    }
    // Shown again, the map's button reads the new offer.
    if (Ref<SceneObject> button = MapLinks::campaignButton) {
        button->SetActive(false);
        button->SetActive(true);
    }
}

}  // namespace glimmer::features
