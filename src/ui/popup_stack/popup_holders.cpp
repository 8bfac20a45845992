/*
 * Chooses popups by the type of the played level and by the active scene. The result can be null,
 * since the holders' lookups can give null.
 */
#include "ui/popup_stack/popup_holders.h"

#include "ui/scenes/played_level.h"
#include "ui/scenes/played_map.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::ui {

PopupRole RoleForLevelType(PopupRole normal, PopupRole hard, PopupRole veryHard) {
    switch (PlayedLevel::type) {
        case LevelType::Hard: return hard;
        case LevelType::VeryHard: return veryHard;
        default: return normal;
    }
}

const Popup* PopupReferenceHolderGame::QuitForOpenLevel() {
    // Comes before the level's type: a hard level of the reward map still gets `QuitRewardMap`.
    if (PlayedMap::OnRewardMap()) return QuitRewardMap();
    return ByLevelType(PopupRole::Quit, PopupRole::HardLevelQuit, PopupRole::VeryHardLevelQuit);
}

const Popup* PopupOfActiveScene(PopupRole role) {
    if (SceneController::IsCurrentSceneGame()) return PopupReferenceHolderGame::Get(role);
    if (SceneController::IsCurrentSceneMapReward()) return PopupReferenceHolderRewardMap::Get(role);
    if (SceneController::IsCurrentSceneMapRegular()) return PopupReferenceHolderMap::Get(role);
    // Also the answer for any scene that the three checks don't cover.
    return PopupReferenceHolderMainMenu::Get(role);
}

}  // namespace glimmer::ui
