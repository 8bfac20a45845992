// Which steps each mode runs, and in what order.
#include "gameplay/ending/tick_game_level_cleared_screen.h"
#include "gameplay/ending/tick_game_lose_actions.h"
#include "gameplay/ending/tick_game_win_actions.h"
#include "gameplay/kinds/goal_balls.h"
#include "gameplay/turn/anchor_steps.h"
#include "gameplay/turn/bookkeeping_steps.h"
#include "gameplay/turn/game_loop_builder.h"
#include "gameplay/turn/mode_steps.h"
#include "gameplay/turn/shot_steps.h"
#include "gameplay/turn/view_steps.h"

namespace glimmer::gameplay {
namespace {

using enum ModeGame;

void AddFirstTimeActions(GameLoopBuilder& loop, ModeGame mode) {
    loop.FirstTime<TickResetInteractionLockCheck, TickActivateStarScoreCanvas, TickSetBackgroundColor>();
    switch (mode) {
        case Vertical: loop.FirstTime<TickSetCheckFromBallsTop, FTAVerticalInitializer>(); break;
        case Rounded:
            loop.FirstTime<FTARoundedInitializer, TickSetCheckFromBallsRounded, TickCheckRoundedLevelsBallBorders>();
            break;
        case Cage: loop.FirstTime<FTACageInitializer, TickSetCheckFromBallsCage>(); break;
        case Chameleon: loop.FirstTime<FTAChameleonInitializer, TickSetCheckFromBallsChameleon>(); break;
        default: loop.FirstTime<TickSetCheckFromBallsTop>();
    }
    // After the pivot has moved, which measures from where the ceiling was when the balls were placed.
    if (IsRoundMode(mode)) loop.FirstTime<TickSetTopBorderToUnderTopBar>();
}

/// Lets what is exploding finish, then drops what that has cut loose.
void AddSettling(GameLoopBuilder& loop) {
    loop.EachShot<TickWaitForInteractions, TickDestroyAndRemoveSelectedIndexes, TickDropNonConnectedBalls,
                  TickWaitForInteractions, TickDestroyAndRemoveSelectedIndexes>();
}

void AddShotSteps(GameLoopBuilder& loop, ModeGame mode) {
    loop.EachShot<TickSetPreLoopStartScore, TickSetBallOnGrid, TickCheckShouldBallBeDropped, TickWaveEffectOnBalls>();
    if (mode == Rounded) loop.EachShot<TickRoundedTurn>();
    loop.EachShot<TickExplodeBoostersThatShouldExplodeUponContact, TickTriggerNearbyBalls,
                  TickFindAndTriggerSameColorBalls>();
    AddSettling(loop);

    if (mode == Ghost) {
        loop.EachShot<TickTriggerGameTickOnGhostsFirstAndBalls>();
    } else {
        loop.EachShot<TickTriggerGameTickOnBalls>();
    }
    if (mode == Cage) loop.EachShot<TickCheckCanCageBallExplode>();
    // A ghost that walks off leaves behind what hung from it.
    AddSettling(loop);

    if (mode == ClearAllBalls) loop.EachShot<TickCheckUpdateMission>();
    loop.EachShot<TickComboSystemCheck>();
    loop.Slot(LoopSlot::AfterCombo);
    if (!IsRoundMode(mode)) loop.EachShot<TickMoveLevelUpDown>();
    // No frame may pass between the launcher's refill and the check, or a ball could be thrown into a level that is
    // over.
    loop.Slot(LoopSlot::BeforeEndCheck);
    loop.EachShot<TickDefaultCLE>();
}

void AddEndings(GameLoopBuilder& loop) {
    // The bees and the double score stay for the falling balls.
    loop.OnWin<TickSetLastBestStarForLevel, TickGameWinActions, TickFullResetComboOnWin, TickGameLevelClearedScreen>();
    loop.Slot(LoopSlot::AfterWin);
    loop.OnLose<TickGameLoseActions>();
}

}  // namespace

Template GameLoopTemplate(ModeGame mode, const LoopAdditions& additions) {
    return LoopTemplate([mode, additions](GameLoopBuilder& loop) {
        loop.additions = additions;
        AddFirstTimeActions(loop, mode);
        AddShotSteps(loop, mode);
        AddEndings(loop);
    });
}

}  // namespace glimmer::gameplay
