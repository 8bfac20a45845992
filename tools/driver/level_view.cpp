/*
 * Reads a running level out of the gameplay managers: the balls on the field, the level's part of
 * the state, and whether a shot can be taken. The managers' instances are used unchecked, so
 * IsInLevel has to hold first. Field and IsLevelWaitingForShot test it themselves.
 */
#include "tools/driver/level_view.h"

#include "gameplay/balls/ball_base.h"
#include "gameplay/grid/ball_manager.h"
#include "gameplay/level/gameplay_data_manager.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/level/level_initializer.h"
#include "gameplay/missions/mission_manager.h"
#include "gameplay/score/score_manager.h"
#include "gameplay/turn/game_looper_manager.h"
#include "platform/graphics/camera.h"
#include "shooting/launcher/catapult_manager.h"
#include "tools/driver/commands.h"

namespace glimmer::driver {
namespace {

using namespace gameplay;

void Field(Driver&, Json& answer) {
    if (!IsInLevel()) throw std::runtime_error("no level is being played");
    const View view = View::Current();
    Json balls = Json::Array();
    for (const BallBase* ball : BallManager::Instance->GetGameBalls().Balls()) {
        if (!ball->IsUsable()) continue;
        // Flipped gives the pixels that "press" takes, so a ball's place can be sent straight
        // back. On a screen 960 high, 200 from the bottom becomes 760.
        const Vec2 pixel = Flipped(view.WorldToScreen(ball->Position()));
        balls.Add(Json::Object({{"x", ball->Index.x},
                                {"y", ball->Index.y},
                                {"value", static_cast<int>(ball->Color)},
                                {"screen", Json::Array({RoundToInt(pixel.x), RoundToInt(pixel.y)})}}));
    }
    answer.Set("balls", std::move(balls));
}

}  // namespace

bool IsInLevel() {
    // No initializer counts as no level.
    return LevelInitializer::Instance && LevelInitializer::Instance->IsLevelLoaded();
}

// The caller makes sure that a level is loaded, as GameState does.
void AddLevelState(Json& state) {
    state.Set("level", GameplayDataManager::Instance->CurrentLevel);
    state.Set("mode", EnumName(LevelInitializer::Instance->levelInfo.GameMode));
    state.Set("status", EnumName(InGameManager::Instance->GetCurrentGameState()));
    state.Set("moves", GameplayDataManager::Instance->RemainingMoves());
    Json launcher = Json::Array();
    for (const shooting::CatapultBallHolder& slot : shooting::CatapultManager::Instance->BallHolders) {
        // An empty holder is left out, not marked, so an index here is no holder number: with the
        // first of two empty, the second's ball comes at index 0.
        if (slot.Ball) launcher.Add(static_cast<int>(slot.Ball->Color));
    }
    state.Set("launcher", std::move(launcher));
    state.Set("score", ScoreManager::Instance->totalScore);
    state.Set("stars", ScoreManager::Instance->GetCurrentLevelStars());
    state.Set("goal", MissionManager::Instance->MissionText());
}

bool IsLevelWaitingForShot() {
    // IsInLevel stands first because the tests after it go through instances that need a level.
    return IsInLevel() && InGameManager::Instance->IsCurrentGameStateThis(GameStatus::Playing) &&
           !GameLooperManager::Instance->IsShotUnderWay() && !BallManager::Instance->IsGamefieldMoving() &&
           shooting::CatapultManager::Instance->IsMainBallAtRest();
}

Commands LevelCommands() {
    return {{"field", Plain(Field)}};
}

}  // namespace glimmer::driver
