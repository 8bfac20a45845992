/*
 * Turns a tap on the launcher into a swap of its balls, with the rooster's animation and a short
 * cooldown. The first tap may also close the tutorial, and goes on to swap all the same.
 */
#include "shooting/launcher/catapult_ball_swapper.h"

#include "gameplay/level/in_game_manager.h"
#include "gameplay/screen/game_ui_manager.h"
#include "platform/input/input.h"
#include "shooting/launcher/catapult_manager.h"
#include "shooting/launcher/rooster.h"

namespace glimmer::shooting {
namespace {

constexpr double SwapAnimationSeconds = 0.5;

}  // namespace

void CatapultBallSwapper::OnPointerDown(const PointerEvent&) {
    // The flag is cleared whether or not a tutorial is shown, so later taps don't look for one.
    if (std::exchange(isTutorialOpen, false)) CloseTutorial();
    if (!canSwap || !gameplay::InGameManager::Instance->IsCurrentGameStateThis(gameplay::GameStatus::Playing)) return;
    Rooster::Instance->Change();
    Rooster::Instance->StartIdleAnimation(SwapAnimationSeconds);
    CatapultManager::Instance->SwapCatapultBalls();
    changing();
}

bool CatapultBallSwapper::IsUnderPointer() const {
    // The hit area is tested in the object's own coordinates, hence the conversion.
    return Object().Require<HitArea>().Contains(Object().WorldToLocal(Input::PointerWorldPosition()));
}

RoutineHandle CatapultBallSwapper::changing() {
    canSwap = false;
    return After(ChangeCooldown, [this] { canSwap = true; });
}

void CatapultBallSwapper::CloseTutorial() {
    const Ref<SceneObject> tutorial = gameplay::GameUIManager::Instance->GameTutorial;
    if (!tutorial || !tutorial->IsActiveSelf()) return;
    OnTutorialDismissed.Raise();
    tutorial->SetActive(false);
}

}  // namespace glimmer::shooting
