#include "tools/driver/game_view.h"

#include <algorithm>

#include "claim/flights/claim_manager.h"
#include "claim/flights/in_out_move_manager.h"
#include "platform/runtime/faults.h"
#include "platform/runtime/scenes.h"
#include "platform/runtime/time.h"
#include "platform/services/ad_network.h"
#include "platform/widgets/inspection.h"
#include "popups/tutorials/pre_level/pre_tutorial.h"
#include "screens/map/steps/map_sequences_starter.h"
#include "store/stand_in/system_screen.h"
#include "tools/driver/level_view.h"
#include "tools/driver/tutorial_view.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/scenes/loading_indicator_controller.h"
#include "ui/scenes/loading_object_controller.h"
#include "ui/scenes/scene_controller.h"
#include "ui/sequences/sequence_manager_base.h"

namespace glimmer::driver {
namespace {

/// A popup with nothing to tap, such as a spinning wheel or a score still counting up, is still busy.
bool HasSomethingToTap() {
    // Asked in every frame of a wait, so one walk of the scene has to do for all the buttons.
    return Inspection::CanTapAnyButton();
}

}  // namespace

Json GameState() {
    Json popups = Json::Array();
    if (ui::PopupManager::Instance) {
        for (const ui::Popup* popup : ui::PopupManager::Instance->PopupStack()) popups.Add(popup->name);
    }
    Json state = Json::Object({{"scene", Scenes::ActiveName()},
                               {"popups", std::move(popups)},
                               {"faults", Faults::Count()},
                               {"frame", Time::Frame()}});
    if (IsInLevel()) AddLevelState(state);
    return state;
}

bool IsWaitingForPlayer() {
    using namespace ui;
    // A service's own screen, such as a login's, lies over whatever the game is doing and waits for an answer.
    if (store::SystemScreen::IsShowing() && !AdNetwork::IsShowing()) return HasSomethingToTap();
    if (SceneController::Instance->IsChangingScene() || LoadingObjectController::Instance->IsBusy()) return false;
    if (PopupManager::Instance->IsMoving() || AdNetwork::IsShowing()) return false;
    // The goal and its offer leave by themselves.
    if (popups::PreTutorial::IsPreTutorialActive()) return false;
    // Rewards in the air still move the counters, and their popup has nothing to answer yet.
    if (claim::ClaimManager::Instance && !claim::ClaimManager::Instance->IsIdle()) return false;
    if (!claim::InOutMoveManager::GetInOutFinished()) return false;
    if (PopupManager::Instance->ActivePopup() || TutorialButton()) return HasSomethingToTap();
    if (SceneController::IsCurrentSceneMenu()) return LoadingIndicatorController::Instance->playButton->IsActive();
    if (SceneController::IsCurrentSceneGame()) {
        // The notice comes only in place of a level, and looking for it searches the whole scene.
        return IsInLevel() ? IsLevelWaitingForShot() : Scenes::Find("LevelUnavailable") != nullptr;
    }
    if (MapSequencesStarter::Instance && MapSequencesStarter::Instance->IsBusy()) return false;
    return !SequenceManagerBase::isSequencePlaying;
}

}  // namespace glimmer::driver
