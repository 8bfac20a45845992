/*
 * Tracks a set of busy owners and swaps the spinner and the Play button to match. Changes only set
 * flags, and LateUpdate applies them once a frame.
 */
#include "ui/scenes/loading_indicator_controller.h"

namespace glimmer::ui {

LoadingIndicatorController::Scope::Scope(const void* owner) : owner(owner) {
    if (Instance) Instance->AddBusyOnce(owner);
}

LoadingIndicatorController::Scope::~Scope() {
    // Tested again, since the menu may have gone during the scope's life.
    if (Instance) Instance->RemoveBusy(owner);
}

void LoadingIndicatorController::AddBusyOnce(const void* owner) {
    busyObjects.insert(owner);
    SetVisible(true);
}

void LoadingIndicatorController::RemoveBusy(const void* owner) {
    busyObjects.erase(owner);
    // The spinner stays until the last owner has left.
    if (busyObjects.empty()) SetVisible(false);
}

void LoadingIndicatorController::SetVisible(bool value) {
    if (std::exchange(isVisible, value) != value) visibilityChanged = true;
}

void LoadingIndicatorController::LateUpdate() {
    if (!std::exchange(visibilityChanged, false)) return;
    loadingIndicator->SetActive(isVisible);
    playButton->SetActive(!isVisible);
}

}  // namespace glimmer::ui
