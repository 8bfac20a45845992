/*
 * Joins the reward map to the rest of the game: it registers the popups with the scene and role
 * each belongs to, and adds the map's screen, gift handling and steps to a scene's root. The
 * preview functions put the shared manager into a fitting state for the gallery.
 */
#include "screens/reward_map/reward_map_setup.h"

#include "economy/bars/wallet_bars.h"
#include "features/reward_map/reward_map_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "platform/storage/preferences.h"
#include "popups/continue/play_on.h"
#include "screens/reward_map/reward_manager.h"
#include "screens/reward_map/reward_map_popups.h"
#include "screens/reward_map/reward_map_screen.h"
#include "ui/popup_stack/popups.h"

namespace glimmer::ui {
namespace {

using features::RewardMapManager;

/// The gallery's reward map: open, four levels won, two days left.
void PreviewMap() {
    // This changes the live manager and the stored stars, not a copy, so the values stay after the
    // preview.
    RewardMapManager& map = *RewardMapManager::Instance();
    map.RewardMapData().rewardIndex = 1;
    map.RewardMapData().progress = 4;
    map.SetRemainingTimeToTestValue(TimeSpan::FromHours(47));
    // Stars go to levels 1 to 4 alone, in line with a progress of 4.
    for (const auto [level, stars] : {std::pair(1, 3), std::pair(2, 2), std::pair(3, 3), std::pair(4, 1)}) {
        Preferences::SetInt(RewardMapManager::StarsKey(level), stars);
    }
    StaticPlayerPref::SelectedLevel = map.RewardMapData().progress + 1;
}

// The base state comes first, because it sets the progress to 4 and would undo the 10. The
// selected level stays at 5.
void PreviewCompleted() {
    PreviewMap();
    RewardMapManager::Instance()->RewardMapData().progress = 10;
}

void PreviewContinue() {
    PreviewMap();
    gameplay::GameplayDataManager::Instance->PlayOnFailCount = 2;
    popups::play_on::UseUpFreeContinue();
}

}  // namespace

void RegisterRewardMapPopups() {
    using enum PopupRole;
    const std::vector<Template> wallet = economy::WalletOverPopup();
    PopupCatalogue::Add<RewardMapPopup>(RewardPopup, In::Map, {.preview = PreviewMap});
    PopupCatalogue::Add<RewardMapMenuPlay>(MenuPlay, In::RewardMap, {.Additionals = wallet, .preview = PreviewMap});
    PopupCatalogue::Add<RewardMapGiftPopup>(MenuGift, In::RewardMap, {.preview = PreviewCompleted});
    PopupCatalogue::Add<RewardMapSettingsPopup>(Settings, In::RewardMap);
    // The using above brings in a role with the same name as this class and hides the class here,
    // so the class is written with its namespace.
    PopupCatalogue::Add<ui::RewardMenuComplete>(PopupRole::RewardMenuComplete, In::Game,
                                                {.canCloseWithDeviceBack = false, .preview = PreviewMap});
    PopupCatalogue::Add<RewardMenuGameOver>(RewardGameOver, In::Game, {.preview = PreviewMap});
    // Its back key quits the level, so no other popup may take the key to close it.
    PopupCatalogue::Add<RewardMapQuitPopup>(QuitRewardMap, In::Game,
                                            {.canCloseWithDeviceBack = false, .preview = PreviewMap});
    PopupCatalogue::Add<RewardMapPlayOnPopup>(RewardPlayOnPopup, In::Game,
                                              {.Additionals = wallet, .preview = PreviewContinue});

    ButtonListenerManager::RegisterForContent(Buttons::Button_RewardMenuComplete_Next,
                                              &ui::RewardMenuComplete::RewardMenuComplete_Next);
}

void AddRewardMap(SceneObject& root) {
    // The screen has to come first: the icon step below searches the root for the RewardIconMove
    // that it creates.
    AddRewardMapScreen(root);
    SceneObject& canvas = root.AddChild("Canvas");
    canvas.AddChild("RewardMenuGift").Add<RewardManager>();
    // Lives in this scene's tree, so the gift popups are tinted just while the reward map is
    // there.
    root.AddChild("GiftTint").Add<RewardMapGiftTint>();

    SceneObject& steps = root.AddChild("RewardMapSteps");
    steps.AddChild("PlayIcon").Add<RewardMapPlayIconSequenceController>().rewardIconMove =
        root.GetInChildren<RewardIconMove>();
    steps.AddChild("Gift").Add<RewardMapGiftSequenceController>();
    steps.AddChild("MenuPlay").Add<RewardMapMenuPlaySequenceController>();
}

Widget RewardMapButtonFace() {
    return RewardMapButton::Face();
}

}  // namespace glimmer::ui
