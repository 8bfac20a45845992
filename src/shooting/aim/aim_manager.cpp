/*
 * Polls the pointer each frame while the level is played and raises press, hold and release; a
 * hold needs an earlier press.
 */
#include "shooting/aim/aim_manager.h"

#include "gameplay/level/in_game_manager.h"
#include "platform/input/input.h"

namespace glimmer::shooting {

void AimManager::OnCreate() {
    if (!ClaimSlot(Instance)) return;
    gameplay::InGameManager::OnCurrentGameStateChange.Subscribe(this, &AimManager::OnGameStateChange);
}

void AimManager::Update() {
    if (!canAim) {
        mouseButtonDownAlready = false;
        return;
    }
    const Vec2 pointer = Input::PointerWorldPosition();
    if (Input::PointerDown()) {
        mouseButtonDownAlready = true;
        OnAimPressed.Raise(pointer);
    }
    // If the pointer counts as held in the frame it goes down, the flag is already set, so a hold
    // follows the press.
    if (Input::PointerHeld()) (std::exchange(mouseButtonDownAlready, true) ? OnAimHold : OnAimPressed).Raise(pointer);
    if (Input::PointerUp()) {
        mouseButtonDownAlready = false;
        OnAimRelease.Raise();
    }
}

}  // namespace glimmer::shooting
