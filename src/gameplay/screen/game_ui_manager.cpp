/*
 * Holds the game screen's shared parts and switches them as play starts, stops and resumes. Parts
 * may be unset, so most are tested before use.
 */
#include "gameplay/screen/game_ui_manager.h"

#include <algorithm>

#include "gameplay/level/in_game_manager.h"
#include "platform/widgets/button.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
#include "ui/sequences/sequence_manager_base.h"

namespace glimmer::gameplay {
namespace {

constexpr float ResumeDelay = 0.5f;

}  // namespace

void GameUIManager::OnEnable() {
    AllowSettings(false);
    ui::SequenceManagerBase::OnAllElementsFinished.SubscribeOnce(this, [this] { AllowSettings(true); });
}

void GameUIManager::InstantiateOutOfMovesText() {
    // Repeated calls keep the existing copy instead of stacking another.
    if (!OutOfMoves) OutOfMoves = ui::PopupManager::Instance->canvas->AddChild(outOfMovesText);
}

void GameUIManager::CloseLifeStarAnim() {
    if (lifeStarAnim) lifeStarAnim->SetActive(false);
}

void GameUIManager::ClosePopupBasedOnActivePopup() {
    // Play resumes after the delay even if no offer is open to close.
    InGameManager::Instance->SetCurrentGameStateWithDelay(GameStatus::Playing, ResumeDelay);

    using Popups = ui::PopupReferenceHolderGame;
    const ui::Popup* top = ui::PopupManager::Instance->ActivePopup();
    const auto offers = {Popups::PreGameOver(), Popups::PlayOnBar(), Popups::PlayOnPopup(),
                         Popups::RewardPlayOnPopup()};
    // Closes the top popup only if it is one of the four offers; any other popup stays open.
    if (top && std::ranges::count(offers, top) > 0) ui::PopupManager::Instance->ClosePopup(top);
}

void GameUIManager::AllowSettings(bool allowed) {
    if (settingsButton) settingsButton->SetInteractable(allowed);
}

}  // namespace glimmer::gameplay
