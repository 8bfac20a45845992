#include "gameplay/screen/game_ui_manager.h"

#include "gameplay/level/in_game_manager.h"
#include "platform/widgets/button.h"

namespace glimmer::gameplay {
namespace {

constexpr float ResumeDelay = 0.5f;

}  // namespace

void GameUIManager::OnEnable() {
}

void GameUIManager::InstantiateOutOfMovesText() {
    if (!OutOfMoves) OutOfMoves = SceneObject::Instantiate(outOfMovesText, CanvasTransform.Get());
}

void GameUIManager::CloseLifeStarAnim() {
    if (lifeStarAnim) lifeStarAnim->SetActive(false);
}

void GameUIManager::ClosePopupBasedOnActivePopup() {
    InGameManager::Instance->SetCurrentGameStateWithDelay(GameStatus::Playing, ResumeDelay);
}

void GameUIManager::AllowSettings(bool allowed) {
    if (settingsButton) settingsButton->SetInteractable(allowed);
}

}  // namespace glimmer::gameplay
