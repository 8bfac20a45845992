#include "app/start_up.h"

#include "claim/claim_setup.h"
#include "cloud/cloud_setup.h"
#include "cloud/stand_in/facebook_login_sheet.h"
#include "content/content_setup.h"
#include "economy/economy_setup.h"
#include "economy/map_gifts_setup.h"
#include "features/features_setup.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/pools/pool.h"
#include "foundation/preferences/convert_whistle_prefs.h"
#include "foundation/routines/sync_context_util.h"
#include "platform/runtime/faults.h"
#include "popups/popups_setup.h"
#include "popups/tutorials/tutorials_setup.h"
#include "screens/map/map_setup.h"
#include "screens/menu/menu_setup.h"
#include "screens/reward_map/reward_map_setup.h"
#include "shooting/boosters/boosters_setup.h"
#include "shooting/side_boosters/side_character.h"
#include "store/ads/ads_manager.h"
#include "store/store_setup.h"
#include "ui/scenes/scene_controller.h"
#include "ui/ui_setup.h"

namespace glimmer::app {

namespace {

/// One line for each feature's popups and button roles.
void FillCatalogues() {
    ui::RegisterButtonRoles();
    ui::RegisterMenuPopups();
    popups::RegisterTutorials();
    ui::RegisterMapPopups();
    economy::RegisterLivesPopups();
    economy::RegisterMapGiftPopups();
    popups::RegisterLevelPopups();
    features::RegisterFeaturePopups();
    claim::RegisterClaimPopups();
    store::RegisterStoreScreens();
    cloud::RegisterStandInScreens();
    shooting::RegisterBoosterPopups();
    cloud::RegisterCloudScreens();
    ui::RegisterRewardMapPopups();
}

void FollowSceneChanges() {
    AudioManager::Links.requireRewardMap = [] { features::RewardMapManager::Instance(); };
    AudioManager::Links.muteAds = store::AdsManager::SetMuted;
    AudioManager::Links.isSceneChanging = [] {
        return ui::SceneController::Instance && ui::SceneController::Instance->loadingScene;
    };
    ui::SceneController::OnSceneLoading.Subscribe(Forever(), Pool::ForgetAll);
    shooting::SideBooster_Snail::OnSnailAnimationFinished.Subscribe(Forever(), AudioManager::OnSnailAnimationFinished);
}

}  // namespace

void RunStartUpHooks() {
    // The migration must be the first to touch the preferences. If it fails it has changed nothing, and play goes on.
    Faults::Contain("the preference migration", [] { ConvertWhistlePrefs::ConvertAllPrefs(); });
    content::PrepareContent();
    SyncContextUtil::Initialize();

    FillCatalogues();
    FollowSceneChanges();
}

}  // namespace glimmer::app
