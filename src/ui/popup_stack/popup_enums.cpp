/*
 * Ties a popup's content to the back key and to the pausing of the level. Enabling subscribes and
 * asks for a pause, and disabling unsubscribes. `PopupCloseConditions`, which also runs on
 * destruction, asks for the resume. Closing itself goes through `PopupManager`.
 */
#include "ui/popup_stack/popup_enums.h"

#include "platform/runtime/scenes.h"
#include "ui/popup_stack/device_back_manager.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::ui {
namespace {

// A resume raised just before an opening is due within 0.03 s, and the second pause is raised at
// 0.06 s, so the pause comes last.
constexpr float StateChangeDelay = 0.03f;

void PauseLevel() {
    PopupEnums::OnPauseLevel.Raise(StateChangeDelay);
}

}  // namespace

void PopupEnums::OnEnable() {
    DeviceBackManager::OnDeviceBack.Subscribe(this, &PopupEnums::OnDeviceBack);
    PauseLevel();
    // A popup that has only just closed may still have its resume on the way.
    After(2 * StateChangeDelay, PauseLevel);
}

void PopupEnums::OnDisable() {
    DeviceBackManager::OnDeviceBack.Unsubscribe(this, &PopupEnums::OnDeviceBack);
}

void PopupEnums::OnDeviceBack() {
    const Popup* top = PopupManager::Instance->ActivePopup();
    if (top && top->CanCloseWithDeviceBack()) PopupManager::Instance->ClosePopup(top);
}

const Popup* PopupEnums::OwnPopup() const {
    return PopupManager::PopupOf(Object());
}

RoutineHandle PopupEnums::Close() {
    return PopupManager::Instance->ClosePopup(OwnPopup());
}

void PopupEnums::PopupCloseConditions() {
    // Raised without a look at the popup stack; checking whether a popup is left falls to the
    // listeners.
    OnResumeLevel.Raise(StateChangeDelay);

    const SceneObject* map = SceneController::IsCurrentSceneMapReward() ? Scenes::Find("LevelsMap") : nullptr;
    if (SceneObject* levels = map ? map->Find("Levels") : nullptr) levels->SetActive(true);
}

}  // namespace glimmer::ui
