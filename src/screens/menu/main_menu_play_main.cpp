/*
 * Answers the Play button with either a direct start of the next level or the map, by how far the
 * stored progress has come. The instance that claims the slot subscribes to the button's event,
 * and PlayGame prepares the move modifiers before it changes the scene.
 */
#include "screens/menu/main_menu_play_main.h"

#include "content/levels/level_system_finder.h"
#include "content/segmentation/segment_level_move_setter.h"
#include "economy/lives/life_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/storage/preferences.h"
#include "ui/buttons/button_listener_manager.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::ui {
namespace {

constexpr int LevelsBeforeTheMap = 3, LivesOfANewPlayer = 5;

}  // namespace

void MainMenuPlayMain::OnCreate() {
    if (!ClaimSlot(Instance)) return;
    ButtonListenerManager::OnMainMenuPlay.Subscribe(this, [this] {
        if (Instance == this) PlayGame();
    });
}

void MainMenuPlayMain::PlayGame() {
    if (PopupManager::Instance->ActivePopup()) return;

    const int completed = StaticPlayerPref::LastOpenedLevel();
    // With 0, 1 or 2 stored, level 1, 2 or 3 starts at once; from 3 on, and for a negative value,
    // the map opens.
    if (completed >= 0 && completed < LevelsBeforeTheMap) {
        content::SegmentLevelMoveSetter::FillMoveModifierDictionaryByLevelNo(completed + 1);
        StaticPlayerPref::SetOpenLevel(completed + 1);
        content::LevelSystemFinder::LoadDataFromLocal();
        economy::LifeManager::SetSingleLifeCount(LivesOfANewPlayer);
        SceneController::Instance->GotoGame();
    } else {
        content::SegmentLevelMoveSetter::FillMoveModifierDictionaryByLevelNo(completed);
        SceneController::Instance->GoToMap({}, true, true);
    }
    Preferences::SetInt("facebookAcik", 0);
}

}  // namespace glimmer::ui
