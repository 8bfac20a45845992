/*
 * Builds the menu scene: BuildMenu hangs the services, managers, features and screens under one
 * root, and MenuScene hands that function to the scene system as a recipe. The order of the calls
 * is the order of creation, so whatever a later part looks up or listens to has to be added before
 * it. Along the way, links held by other layers are filled with functions, among them
 * FlyToMapButton, through which a feature starts a flight without knowing the claim flow.
 */
#include "app/scenes.h"
#include "claim/claim_setup.h"
#include "claim/flights/claim_manager.h"
#include "cloud/cloud_setup.h"
#include "cloud/friends/avatar_manager.h"
#include "content/content_setup.h"
#include "content/levels/level_system_finder.h"
#include "content/segmentation/segmentation_controller.h"
#include "content/segmentation/segmentation_setter.h"
#include "content/unlock/level_unlock_manager2.h"
#include "economy/economy_setup.h"
#include "economy/lives/life_manager.h"
#include "economy/map_gifts_setup.h"
#include "features/battle_pass/battle_pass_manager.h"
#include "features/common/map_links.h"
#include "features/features_setup.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/audio/audio_setup.h"
#include "foundation/foundation_setup.h"
#include "online/online_setup.h"
#include "platform/graphics/camera.h"
#include "popups/popups_setup.h"
#include "qa/qa_setup.h"
#include "qa/server_tester/server_tester_page.h"
#include "screens/map/map_setup.h"
#include "screens/map/unlock/level_unlocker.h"
#include "screens/menu/menu_screen.h"
#include "services/services_setup.h"
#include "shooting/boosters/boosters_setup.h"
#include "shooting/launcher/catapult_manager.h"
#include "store/store_setup.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/scenes/scene_controller.h"
#include "ui/special_days/special_days.h"
#include "ui/ui_setup.h"

namespace glimmer::app {
namespace {

/// The features' pieces fly to their map buttons with the claim flow's player.
Routine FlyToMapButton(features::MapFlight flight, Vec2 from, int amount) {
    using features::MapLinks;
    claim::ClaimManager& player = *claim::ClaimManager::Instance;
    // Filled in by the first flight that finds it empty. A button that is already set is left
    // alone.
    if (!player.battlePassMapButton) player.battlePassMapButton = MapLinks::battlePassButton;
    // Any flight other than KeyMap is played as StarMap, so a new kind of MapFlight needs a case
    // of its own here.
    const bool isKey = flight == features::MapFlight::KeyMap;
    co_await player.PlayAnimation(isKey ? claim::InOutName::KeyMap : claim::InOutName::StarMap, from, amount);
}

void BuildMenu(SceneObject& root) {
    root.AddChild("Camera").Add<Camera>();
    content::AddContentAddress(root);
    // The foundation receives functions rather than values, so each answer is worked out when it
    // is asked for and the layer needs no knowledge of who gives it. The last one drops the data
    // it gets: only the request counts.
    AddFoundationServices(root,
                          {.reloadLevelType = content::LevelSystemFinder::LoadDataFromLocal,
                           .isBattlePassOpen = features::BattlePassManager::IsOpen,
                           .isUnlimitedLifeActive = economy::LifeManager::UnlimitedLifeActive,
                           .requestRewardMapData = [] { features::RewardMapManager::Instance()->RewardMapData(); }});
    AddAudio(root);
    // Before any screen, whose dressing asks it for the day.
    root.AddChild("SpecialDayManager").Add<ui::SpecialDayManager>();
    // After the audio, which knows a fresh install by a run count of 0.
    root.AddChild("AvatarManager").Add<cloud::AvatarManager>();
    economy::AddEconomy(root);
    shooting::AddBoosterManager(root);
    services::AddServices(root);
    // After the remote configuration, whose fetch it waits for.
    online::AddOnline(root);
    qa::AddServerTester(root);
    claim::AddClaimFlow(root);
    // The link is static and the function dereferences ClaimManager::Instance when it runs, so a
    // flight may be played only while that instance exists.
    features::MapLinks::playFlight = FlyToMapButton;
    economy::AddComebackGifts(root);
    content::AddContent(root);
    // Beside the unlock manager, whose levels it opens on the map.
    root.GetInChildren<content::LevelUnlockManager2>()->Object().Add<ui::LevelUnlocker>();
    // A level counts as begun for the segments at its first throw.
    shooting::CatapultManager::OnLevelStarted.Subscribe(root.GetInChildren<content::SegmentationController>(),
                                                        content::SegmentationSetter::RecordLevelStart);
    store::AddStore(root);
    popups::AddContinueBanner(root);
    popups::AddSupport(root);
    features::AddFeatures(root);
    cloud::AddCloud(root);

    ui::AddLevelStars(root);
    ui::AddSceneFlow(root);
    ui::AddPopupStack(root);
    root.AddChild("PopupHolder").Add<ui::PopupReferenceHolderMainMenu>();
    ui::MenuScreen::AddTo(root);
    qa::AddTestTools(root);
}

}  // namespace

SceneRecipe MenuScene() {
    // BuildMenu is passed, not called, so nothing of the menu stands until the recipe is used.
    return {ui::SceneNames::Menu, BuildMenu, ui::MenuScreen::Preload};
}

}  // namespace glimmer::app
