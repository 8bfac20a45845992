/*
 * Sends a press of the back key down one path. Listeners of `OnCapturedBack` take it alone;
 * otherwise a regular map without popups leads to the menu; otherwise `OnDeviceBack` is raised,
 * and a level in play with no popup open gets its quit popup.
 */
#include "ui/popup_stack/device_back_manager.h"

#include "foundation/routines/behaviour_extensions.h"
#include "platform/input/input.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::ui {
namespace {

bool IsLevelRunning() {
    // No answer from a level counts as not playing.
    return SceneController::IsCurrentSceneGame() && DeviceBackManager::IsLevelPlaying.Ask().value_or(false);
}

}  // namespace

bool DeviceBackManager::CanGoBackToMenu() {
    return SceneController::IsCurrentSceneMapRegular() && !PopupManager::Instance->ActivePopup();
}

void DeviceBackManager::OnCreate() {
    if (BehaviourExtensions::MakeSingleton(this, Instance)) Input::SetMultiTouch(false);
}

void DeviceBackManager::Update() {
    if (!Input::KeyDown(Input::BackKey)) return;
    if (OnCapturedBack.HasSubscribers()) return OnCapturedBack.Raise();
    if (CanGoBackToMenu()) return SceneController::Instance->GoToMenu();

    OnDeviceBack.Raise();
    if (IsLevelRunning() && !PopupManager::Instance->ActivePopup()) {
        PopupManager::Instance->OpenPopup(PopupReferenceHolderGame::QuitForOpenLevel());
    }
}

}  // namespace glimmer::ui
