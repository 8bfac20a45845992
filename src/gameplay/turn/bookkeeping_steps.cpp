/*
 * Small steps that carry a turn's results to the score, combo, mission and star managers. They
 * hold no state of their own, so they depend on their place in the list: the starting score is
 * noted before anything scores, the combo step reads it afterwards, and the end check looks at the
 * final mission and moves.
 */
#include "gameplay/turn/bookkeeping_steps.h"

#include "foundation/preferences/level_star_controller.h"
#include "gameplay/combo/combo_manager.h"
#include "gameplay/combo/glimmerdrop_combo_system.h"
#include "gameplay/grid/ball_manager.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/missions/mission_manager.h"
#include "gameplay/score/score_manager.h"
#include "gameplay/turn/game_looper_manager.h"
#include "platform/runtime/log.h"

namespace glimmer::gameplay {

// The count of locks is static and outlives a level, so one still held from before could keep the
// first turn waiting.
void TickResetInteractionLockCheck::Run() {
    InteractionLock::Reset();
}

void TickSetPreLoopStartScore::Run() {
    GameLooperManager::Instance->GetCurrentLoopData().PreLoopStartScore = ScoreManager::Instance->totalScore;
}

void TickComboSystemCheck::Run() {
    GlimmerdropComboSystem& combo = *GlimmerdropComboSystem::Instance;
    // Reading the flag also clears it, so each turn has to earn its combo anew.
    if (std::exchange(combo.ShouldIncreaseComboCounter, false)) {
        const int previousScore = GameLooperManager::Instance->GetCurrentLoopData().PreLoopStartScore;
        // With 1200 points noted at the start and 1500 now, the change is 300. The noted score
        // goes back to 0 when a turn ends; without a fresh one the whole total would pass for this
        // turn's gain.
        combo.OnScoreChangedActions({.ScoreChange = ScoreManager::Instance->totalScore - previousScore});
    } else {
        combo.OnComboResetActions(false);
    }
}

void TickTryResetCombo::Run() {
    ComboManager::Instance->ResetCombo(false);
}

void TickFullResetComboOnWin::Run() {
    ComboManager::Instance->ResetCombo(true);
}

void TickCheckUpdateMission::Run() {
    const std::size_t ballsLeft = BallManager::Instance->GetGameBalls().Balls().size();
    MissionManager::Instance->SetMaxMissionAmount(static_cast<int>(ballsLeft));
}

void TickSetLastBestStarForLevel::Run() {
    GameplayDataManager& play = *GameplayDataManager::Instance;
    play.lastBestStar = LevelStarController::TryGetLevelStarValue(play.CurrentLevel);
    Log::Info("GameplayDataManager.Instance.lastBestStar : {}", play.lastBestStar);
}

// If the goal isn't reached and moves remain, the state is left alone and play goes on.
void TickDefaultCLE::Run() {
    if (MissionManager::Instance->CheckIfMissionIsFinished()) {
        InGameManager::Instance->SetCurrentGameState(GameStatus::Win);
    } else if (GameplayDataManager::Instance->RemainingMoves() <= 0) {
        InGameManager::Instance->SetCurrentGameState(GameStatus::Lose);
    }
}

}  // namespace glimmer::gameplay
