/*
 * Locks the settings button between the start and finish events of a piggy bank claim, finds the
 * active scene's canvas, and starts the loading of level stars. The claim handlers are subscribed
 * in OnEnable and dropped in OnDisable, so a disabled component hears neither event.
 */
#include "screens/map/map_holders.h"

#include "features/piggy_bank/piggy_bank_popup.h"
#include "features/piggy_bank/piggy_claim_screen.h"
#include "foundation/preferences/level_star_controller.h"
#include "platform/runtime/scenes.h"
#include "platform/widgets/button.h"

namespace glimmer::ui {

void MapSettingsButtonUI::OnPiggyBankClaimStart() {
    settingsButton->SetInteractable(false);
}

void MapSettingsButtonUI::OnPiggyBankClaimFinished() {
    settingsButton->SetInteractable(true);
}

void MapSettingsButtonUI::OnEnable() {
    features::PiggyBankPopup::OnPiggyBankClaimStart.Subscribe(this, &MapSettingsButtonUI::OnPiggyBankClaimStart);
    features::PiggyClaimScreen::OnPiggyBankClaimFinished.Subscribe(this,
                                                                   &MapSettingsButtonUI::OnPiggyBankClaimFinished);
}

void MapSettingsButtonUI::OnDisable() {
    features::PiggyBankPopup::OnPiggyBankClaimStart.Unsubscribe(this);
    features::PiggyClaimScreen::OnPiggyBankClaimFinished.Unsubscribe(this);
}

Ref<SceneObject> MapObjectsController::CanvasTransform() {
    // The scene's name is kept beside the reference, so a change of active scene forces a new
    // search. A search that finds nothing is repeated on the next call.
    if (!canvas || sceneOfCanvas != Scenes::ActiveName()) {
        canvas = Scenes::Find("Canvas");
        sceneOfCanvas = Scenes::ActiveName();
    }
    return canvas;
}

void LevelStarStarter::OnCreate() {
    // A starter that fails to claim the slot destroys its own object.
    ClaimSlot(Instance) ? Object().KeepAcrossScenes() : Object().Destroy();
}

void LevelStarStarter::OnStart() {
    LevelStarController::SetLevelStars();
}

}  // namespace glimmer::ui
