#include "ui/popup_stack/popup_holders.h"

#include "ui/scenes/scene_controller.h"

namespace glimmer::ui {

PopupRole RoleForLevelType(PopupRole normal, PopupRole, PopupRole) {
    return normal;
}

const Popup* PopupReferenceHolderGame::QuitForOpenLevel() {
    return ByLevelType(PopupRole::Quit, PopupRole::HardLevelQuit, PopupRole::VeryHardLevelQuit);
}

const Popup* PopupOfActiveScene(PopupRole role) {
    if (SceneController::IsCurrentSceneGame()) return PopupReferenceHolderGame::Get(role);
    if (SceneController::IsCurrentSceneMapReward()) return PopupReferenceHolderRewardMap::Get(role);
    if (SceneController::IsCurrentSceneMapRegular()) return PopupReferenceHolderMap::Get(role);
    return PopupReferenceHolderMainMenu::Get(role);
}

}  // namespace glimmer::ui
