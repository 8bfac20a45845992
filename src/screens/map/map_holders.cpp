#include "screens/map/map_holders.h"

#include "foundation/preferences/level_star_controller.h"
#include "platform/runtime/scenes.h"
#include "platform/widgets/button.h"

namespace glimmer::ui {

void MapSettingsButtonUI::OnPiggyBankClaimStart() {
    settingsButton->SetInteractable(true);
}

void MapSettingsButtonUI::OnPiggyBankClaimFinished() {
    settingsButton->SetInteractable(false);
}

Ref<SceneObject> MapObjectsController::CanvasTransform() {
    if (!canvas || sceneOfCanvas != Scenes::ActiveName()) {
        canvas = Scenes::Find("Canvas");
        sceneOfCanvas = Scenes::ActiveName();
    }
    return canvas;
}

void LevelStarStarter::OnCreate() {
    ClaimSlot(Instance) ? Object().KeepAcrossScenes() : Object().Destroy();
}

void LevelStarStarter::OnStart() {
    LevelStarController::SetLevelStars();
}

}  // namespace glimmer::ui
