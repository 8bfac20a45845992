/*
 * Shows the stars and boosters of the open level each time the popup is enabled, then starts the
 * level or returns to the map.
 */
#include "popups/win/game_win_select_booster.h"

#include "foundation/preferences/level_star_controller.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_player_pref.h"
#include "popups/level/level_exit.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::popups {

Widget GameWinSelectBooster::Layout() {
    return LevelCard({}, Phrase("PLAY"));
}

void GameWinSelectBooster::OnEnable() {
    PopupEnums::OnEnable();
    ShowStars(LevelStarController::TryGetLevelStarValue(StaticPlayerPref::OpenLevel()));
    LoadLevel();
    ShowBoosters();
}

void GameWinSelectBooster::PlayGame() {
    // Without a life nothing below runs, so the stored stars stay as they were.
    if (!RequireLife()) return;
    // The win popup only ever raises this value, so a replay has to start from zero.
    PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::LevelStarsEnd, 0);
    ui::SceneController::Instance->GotoGame();
}

void GameWinSelectBooster::OnCloseButton() {
    GoToMap();
}

void GameWinSelectBooster::OnDeviceBack() {
    // Ignores the key while another popup is the active one.
    if (ui::PopupManager::Instance->ActivePopup() == OwnPopup()) GoToMap();
}

}  // namespace glimmer::popups
