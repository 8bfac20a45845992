/*
 * Prepares the process for its first scene and ties the layers together. RunStartUpHooks first
 * migrates the preferences and prepares the content, then fills static links with functions, so
 * that lower layers such as audio, remote configuration and the test panel can reach managers and
 * screens they don't include. The popup and button catalogues are filled between these steps, once
 * per process. Most of the links are lambdas that look up an Instance when they are called, since
 * no scene stands yet when they are set.
 */
#include "app/start_up.h"

#include "ads/ads_manager.h"
#include "app/game_facts.h"
#include "claim/claim_setup.h"
#include "claim/flights/in_out_manager.h"
#include "claim/flights/in_out_move_manager.h"
#include "cloud/cloud_setup.h"
#include "cloud/stand_in/facebook_login_sheet.h"
#include "content/content_setup.h"
#include "content/levels/level_data_persistence.h"
#include "content/segmentation/level_segment.h"
#include "content/unlock/level_unlock_manager.h"
#include "content/unlock/level_unlock_manager2.h"
#include "economy/config/game_economy_initializer.h"
#include "economy/economy_setup.h"
#include "economy/lives/life_manager.h"
#include "economy/lives/live_rewarded.h"
#include "economy/map_gifts_setup.h"
#include "features/crown/crown_manager.h"
#include "features/features_setup.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/pools/pool.h"
#include "foundation/preferences/convert_whistle_prefs.h"
#include "foundation/routines/sync_context_util.h"
#include "platform/runtime/faults.h"
#include "platform/runtime/scenes.h"
#include "popups/popups_setup.h"
#include "popups/tutorials/tutorials_setup.h"
#include "qa/panel/test_manager.h"
#include "qa/qa_setup.h"
#include "qa/server_tester/server_tester_page.h"
#include "qa/testers/tester_pages.h"
#include "qa/testers/testers_setup.h"
#include "screens/map/levels_map.h"
#include "screens/map/map_setup.h"
#include "screens/map/unlock/level_unlocker.h"
#include "screens/menu/menu_setup.h"
#include "screens/reward_map/reward_map_setup.h"
#include "services/config/fire_events.h"
#include "shooting/boosters/boosters_setup.h"
#include "shooting/side_boosters/side_character.h"
#include "store/store_setup.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/loading_indicator_controller.h"
#include "ui/scenes/played_level.h"
#include "ui/scenes/played_map.h"
#include "ui/scenes/scene_controller.h"
#include "ui/ui_setup.h"
#include "ui/windows/window_manager.h"

namespace glimmer::app {

namespace {

/// One line for each feature's popups and button roles.
void FillCatalogues() {
    // This list runs once per process, even if a second game is started, so a registration added
    // here must not depend on the state of one particular game.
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
    qa::RegisterQaPopups();
    qa::RegisterTesterPopups();
    qa::PlaceTesters();
    qa::AddServerTesterPage();
}

// Connects the unlock manager, the audio, the windows and the played map to the managers that hold
// their answers, and subscribes the handlers that have to outlive a single scene.
void FollowSceneChanges() {
    content::LevelUnlockManager::links = {
        .updateMapButtons =
            [] {
                // The menu scene puts the LevelUnlocker on the same object as LevelUnlockManager2,
                // so this check also tells whether there is an unlocker to find. Without one the
                // call does nothing.
                if (content::LevelUnlockManager2::Instance) ui::LevelUnlocker::Find().UpdateMapButtonsForNewLevels();
            },
        .openMarket = ui::LevelUnlocker::OpenMarketUri,
        .openNewLevels = [] { ui::PopupManager::Instance->OpenPopup(ui::PopupReferenceHolderMap::NewLevels2()); },
    };
    // Called for the sake of Instance() alone; what it returns is dropped.
    AudioManager::Links.requireRewardMap = [] { features::RewardMapManager::Instance(); };
    ui::PlayedLevel::crownNumber = features::CrownManager::CrownNumber;
    ui::WindowManager::areFlightsFinished = claim::InOutMoveManager::GetInOutFinished;
    ui::WindowManager::areDailyFlightsFinished = [] {
        // Without an InOutManager there is no daily flight to wait for, so the answer is true.
        // Answering false would hold up whoever waits for the flights in a scene that has no such
        // manager.
        return !claim::InOutManager::instance || claim::InOutManager::instance->hasDailyInOutAnimFinished;
    };
    ui::PlayedMap::rewardIndex = [] { return features::RewardMapManager::Instance()->RewardMapData().rewardIndex; };
    ui::PlayedMap::setRewardIndex = [](int index) { features::RewardMapManager::Instance()->SetRewardIndex(index); };
    AudioManager::Links.muteAds = store::AdsManager::SetMuted;
    AudioManager::Links.isSceneChanging = [] {
        // No controller counts as no change of scene.
        return ui::SceneController::Instance && ui::SceneController::Instance->loadingScene;
    };
    // Forever() takes the place of an owning component, so the subscription isn't bound to an
    // object that goes away with its scene.
    ui::SceneController::OnSceneLoading.Subscribe(Forever(), Pool::ForgetAll);
    shooting::SideBooster_Snail::OnSnailAnimationFinished.Subscribe(Forever(), AudioManager::OnSnailAnimationFinished);
}

void AnswerRemoteValues() {
    services::RemoteLinks& links = services::FireEvents::Links;
    // Drops the level data under both the temporary and the persistent path together with the
    // unlock state, so that no unlocked level is left pointing at data that has been cleared.
    links.forgetOlderVersion = [] {
        content::LevelDataPersistence::ClearTempPath();
        content::LevelDataPersistence::ClearPersistentPath();
        content::LevelUnlockManager2::ResetLevelUnlock();
    };
    links.clearLevelSegment = content::LevelSegment::Clear;
    using ui::LoadingIndicatorController;
    // The owner is the key that pairs this with endBusy: the same pointer has to be passed to
    // both, or the entry isn't the one removed. Both do nothing while no indicator exists.
    links.startBusy = [](const void* owner) {
        if (LoadingIndicatorController::Instance) LoadingIndicatorController::Instance->AddBusyOnce(owner);
    };
    links.endBusy = [](const void* owner) {
        if (LoadingIndicatorController::Instance) LoadingIndicatorController::Instance->RemoveBusy(owner);
    };
    // This link and the next take their manager's Instance for granted, so they may be called only
    // once those managers exist.
    links.takeEconomy = [] { economy::GameEconomyInitializer::Instance->TakeRemoteIfNewer(); };
    links.setLifeRefillMinutes = [](int minutes) { economy::LifeManager::Instance->SetRefillMinutes(minutes); };
    links.takeInterstitialRules = store::AdsManager::TakeRemoteRules;
}

// Gives the test panel its hold on the map without making it include the map's screens.
void AnswerTestPanel() {
    qa::MapLinks& links = qa::TestManager::Map;
    // The panel can ask this first, because setClickEnabled dereferences the map's instance
    // without looking.
    links.exists = [] { return static_cast<bool>(ui::LevelsMap::Instance); };
    links.setClickEnabled = [](bool enabled) { ui::LevelsMap::Instance->IsClickEnabled = enabled; };
    links.isConfirmationEnabled = [] { return ui::LevelsMap::GetIsConfirmationEnabled(); };
    links.goToLevel = ui::LevelsMap::GoToLevel;
    links.clearAllProgress = ui::LevelsMap::ClearAllProgress;
    links.redrawLevelButtons = [] {
        for (ui::MapLevel* button : Scenes::FindAll<ui::MapLevel>()) {
            // Setting a button's own number again makes it redraw. A button numbered 12 gets
            // SetLevelID(12), while one with 0 or less stands for no level and is passed over.
            if (button->Number > 0) button->SetLevelID(button->Number);
        }
    };
    links.openLevelForAutomatedTest = [](int level) {
        // The reward map's buttons are of their own kind, and tell the map the same way.
        const std::vector<ui::MapLevel*> buttons = Scenes::FindAll<ui::MapLevel>();
        // Any button will do, since the level is passed along: with level 40 the front button is
        // asked to open 40, whatever its own number is. With no MapLevel in the scene the map is
        // told directly.
        buttons.empty() ? ui::LevelsMap::OnLevelSelected(level) : buttons.front()->OpenLevelForAutomatedTest(level);
    };
    // Handed over by address, so that the panel works with the map's own LevelSelected and
    // LevelReached and not with copies.
    links.levelSelected = &ui::LevelsMap::LevelSelected;
    links.levelReached = &ui::LevelsMap::LevelReached;
}

}  // namespace

void RunStartUpHooks() {
    // The migration must be the first to touch the preferences. If it fails it has changed nothing, and play goes on.
    Faults::Contain("the preference migration", [] { ConvertWhistlePrefs::ConvertAllPrefs(); });
    content::PrepareContent();
    SyncContextUtil::Initialize();

    AnswerGameFacts();
    AnswerRemoteValues();
    // The catalogues belong to the process, which may start a second game, as a benchmark of many screens does.
    static const bool filled = (FillCatalogues(), true);
    (void)filled;
    // Unlike the catalogues, these links are set on each call of RunStartUpHooks.
    FollowSceneChanges();
    AnswerTestPanel();
}

}  // namespace glimmer::app
