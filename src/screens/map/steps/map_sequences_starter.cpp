/*
 * Waits a moment after a scene load, then starts one of two event chains and keeps the map blocked
 * until the chain reports its end. The state is static, so both components and IsBusy read the
 * same value.
 */
#include "screens/map/steps/map_sequences_starter.h"

#include "platform/runtime/enum.h"
#include "platform/runtime/log.h"
#include "screens/map/map_ui_static_objects.h"
#include "ui/scenes/scene_controller.h"

namespace glimmer::ui {

constexpr double StartDelay = 1;

void MapStateController::SetState(MapState state) {
    Log::Info("Map State cahanged new value  {}", EnumName(state));
    currentMapState = state;
    if (state < MapState::Blank || state > MapState::MapSequence) return Log::Error("Undefined Map State");
    // The blocker is on in both sequence states and off in Blank.
    MapUIStaticObjects::Instance->backgroundBlockObject->SetActive(state != MapState::Blank);
}

void MapStateController::OnCreate() {
    SequenceManagerBase::OnAllElementsFinished.Subscribe(this, &MapStateController::OnSequenceFinish);
}

void MapStateController::OnDisable() {
    SequenceManagerBase::OnAllElementsFinished.Unsubscribe(this);
}

void MapSequencesStarter::OnEnable() {
    // Without the slot there is no subscription, so a spare starter doesn't run the chain a second
    // time.
    if (!ClaimSlot(Instance)) return;
    SceneController::OnSceneLoaded.Subscribe(this, &MapSequencesStarter::MapLoad);
}

void MapSequencesStarter::OnDisable() {
    SceneController::OnSceneLoaded.Unsubscribe(this);
}

Routine MapSequencesStarter::StartMapSequenceWithDelayCor() {
    co_await WaitFor::Seconds(StartDelay);
    const bool isSession = SceneController::Instance->isPreviousSceneMenu;
    Log::Info(isSession ? "SSESSION SEQUENCE START" : "MAP SEQUENCE START");
    // Set before the chain starts: a chain that ended at once would otherwise be followed by a
    // state that nothing sets back to Blank.
    MapStateController::SetState(isSession ? MapState::SessionSquence : MapState::MapSequence);
    (isSession ? sessionSequence : returnMapSequence)->StartEventChain();
}

}  // namespace glimmer::ui
