/*
 * Adds shooting's steps to the level's turn loop and defines what they do. After the combo the
 * boost flag is cleared; before the end check the camera returns to its place and the launcher's
 * balls move forward. The steps share no state and reach the launcher, camera and boosters through
 * their Instance slots.
 */
#include "shooting/turn_steps.h"

#include <stdexcept>

#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/missions/mission_manager.h"
#include "gameplay/turn/game_loop_builder.h"
#include "gameplay/turn/game_looper_manager.h"
#include "shooting/boosters/booster_manager.h"
#include "shooting/camera/game_camera_movement_manager.h"
#include "shooting/launcher/catapult_manager.h"

namespace glimmer::shooting {

using gameplay::GameLoopBuilder;
using gameplay::LoopSlot;

void TickSetBoostActivatedToFalse::Run() {
    if (const auto boosters = BoosterManager::Instance) boosters->boostActivated = false;
}

Routine TickReturnGameCamToDefaultPos::Tick() {
    const auto camera = GameCameraMovementManager::Instance;
    // A camera already in place, or none at all, skips the pause and leaves just the one-frame
    // wait below.
    if (camera && !camera->CheckIfGameMainCamOnDefaultPos()) {
        co_await WaitFor::Seconds(WaitTimeBeforeMovingToOrg);
        co_await GameCameraMovementManager::Instance->ReturnGameCamToDefaultPos();
    }
    // Lets the removed balls be destroyed, which is when some of them count for the goal.
    co_await WaitFor::NextFrame();
}

void TickMoveCatapultBallsForward::Run() {
    if (const auto launcher = CatapultManager::Instance) launcher->MoveCatapultBallsForward();
}

void TickTriggerCatapultMovement::Run() {
    using gameplay::GameplayDataManager, gameplay::MissionManager;
    // With the mission finished or 0 moves left, the launcher stays as it is. Both managers must
    // exist here.
    if (!MissionManager::Instance->CheckIfMissionIsFinished() && GameplayDataManager::Instance->RemainingMoves() > 0) {
        TickMoveCatapultBallsForward::Run();
    }
}

void AddTurnSteps(SceneObject& root) {
    auto* looper = root.GetInChildren<gameplay::GameLooperManager>();
    // The loop must already be under `root` when this is called.
    if (!looper) throw std::logic_error("the launcher's steps need the level's loop");
    looper->AddSteps(LoopSlot::AfterCombo,
                     [](GameLoopBuilder& loop) { loop.EachShot<TickSetBoostActivatedToFalse>(); });
    looper->AddSteps(LoopSlot::BeforeEndCheck, [](GameLoopBuilder& loop) {
        // The camera is listed first, so that the balls move once it is back.
        loop.EachShot<TickReturnGameCamToDefaultPos, TickMoveCatapultBallsForward>();
    });
}

}  // namespace glimmer::shooting
