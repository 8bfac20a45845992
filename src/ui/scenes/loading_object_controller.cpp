/*
 * Closes the clouds when a scene starts to load and opens them when it has loaded, driven by the
 * two SceneController events it subscribes to while enabled. SceneController holds the load back
 * until Closing sets `loadAnimationFinished`. `isBusy` spans the whole cycle, from the start of
 * Closing to the end of Opening.
 */
#include "ui/scenes/loading_object_controller.h"

#include "foundation/preferences/static_player_pref.h"
#include "foundation/routines/behaviour_extensions.h"
#include "platform/animation/animator.h"
#include "platform/widgets/label.h"
#include "ui/scenes/level_caption.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::ui {
namespace {

constexpr double LifeWithoutCancel = 1;

}  // namespace

void LoadingObjectController::OnCreate() {
    BehaviourExtensions::MakeSingletonDestroyOthers(this, Instance);
}

void LoadingObjectController::OnEnable() {
    SceneController::OnSceneLoading.Subscribe(this, &LoadingObjectController::SceneLoading);
    SceneController::OnSceneLoaded.Subscribe(this, &LoadingObjectController::OnSceneLoaded);
    if (cancelDestroy) return;
    After(LifeWithoutCancel, [this] {
        isBusy = false;
        // Disabling the object also ends its subscriptions, so later loads no longer reach it.
        Object().SetActive(false);
    });
}

void LoadingObjectController::OnStart() {
    openingAnimationLength = cloudAnimator->ClipLength(openingCloudsAnimation);
    closeingAnimationLength = cloudAnimator->ClipLength(closeingCloudsAnimation);
}

void LoadingObjectController::OnDisable() {
    SceneController::OnSceneLoading.Unsubscribe(this);
    SceneController::OnSceneLoaded.Unsubscribe(this);
}

void LoadingObjectController::SceneLoading() {
    // While busy, Closing returns at once and won't set the flag again. Resetting it for a curtain
    // that is already shut would leave AnimateLoadingClouds waiting forever.
    if (!isBusy) SceneController::loadAnimationFinished = false;
    CheckLevelLoadingText();
    StartRoutine(Closing());
}

void LoadingObjectController::OnSceneLoaded() {
    if (!SceneController::IsCurrentSceneGame()) OpenClouds();
}

RoutineHandle LoadingObjectController::OpenClouds() {
    return StartRoutine(Opening());
}

void LoadingObjectController::OpenOnSceneLoadingObject() {
    if (onSceneLoadingObject) return onSceneLoadingObject->SetActive(true);
    StartRoutine(Closing());
}

void LoadingObjectController::CloseOnSceneLoadingObject() {
    if (onSceneLoadingObject) return onSceneLoadingObject->SetActive(false);
    OpenClouds();
}

Routine LoadingObjectController::Closing() {
    // A second request joins the cycle in progress and doesn't restart the animation.
    if (std::exchange(isBusy, true)) co_return;
    cloudsObject->SetActive(true);
    cloudAnimator->SetTrigger("SetClose");
    co_await WaitFor::Seconds(openingAnimationLength);
    SceneController::loadAnimationFinished = true;
}

Routine LoadingObjectController::Opening() {
    // With the clouds hidden there is nothing to play, but the rest still runs, so that `isBusy`
    // is cleared in that case too.
    if (cloudAnimator->IsActive()) cloudAnimator->SetTrigger("SetOpen");
    co_await WaitFor::Seconds(closeingAnimationLength);
    cloudsObject->SetActive(false);
    isBusy = false;
}

void LoadingObjectController::CheckLevelLoadingText() {
    if (levelText) UpdateLevelCaption(*levelText, "Map", StaticPlayerPref::OpenLevel());
}

}  // namespace glimmer::ui
