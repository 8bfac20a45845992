/*
 * The steps from which explode handlers build their explosions, so marking, scoring, combo and
 * reports work alike across kinds.
 */
#include "gameplay/balls/ball_handlers.h"
#include "gameplay/combo/glimmerdrop_combo_system.h"
#include "gameplay/effects/ball_effects.h"
#include "gameplay/grid/ball_manager.h"
#include "gameplay/kinds/explosion_reports.h"
#include "gameplay/level/launcher_links.h"
#include "gameplay/score/score_manager.h"
#include "platform/graphics/sprite_renderer.h"

namespace glimmer::gameplay {

// Both flags make OnExplodePermissionDefault refuse a second explosion unless it is forced.
void BallOnExplodeBase::Mark() {
    Ball().isExploding = true;
    Ball().canExplode = false;
}

void BallHandler::FollowWithCamera() {
    LauncherLinks::followWithCamera(Ball().Position());
}

void BallOnExplodeBase::QueueCell() {
    BallManager::Instance->QueueForRemoval(Ball());
}

void BallOnExplodeBase::Hide() {
    Ball().BallSR->SetEnabled(false);
}

void BallOnExplodeBase::ShowBurst() {
    ShowPop(Ball().Position(), SparkColor(Ball().GetReducedColor()));
}

// Only ever raises the flag, so one explosion that doesn't count can't undo another's.
void BallOnExplodeBase::MarkCombo(const BallExplosionData& data) {
    if (data.shouldIncreaseCombo) GlimmerdropComboSystem::Instance->ShouldIncreaseComboCounter = true;
}

// Deactivation comes last, after the score has used the ball's position.
void BallOnExplodeBase::Finish(const BallExplosionData& data) {
    MarkDestroyed();
    MarkCombo(data);
    AddScore();
    Deactivate();
}

void BallHandler::AddScore() {
    ScoreManager::Instance->ChangeScore(Ball().Score, Ball().Position(), true);
}

// Does nothing for kinds whose row lacks the trigger.
void BallOnExplodeBase::ReportToSideBoosters() {
    if (auto* trigger = Object().Get<OnExplodeSideBoosterTrigger>()) trigger->Execute();
}

}  // namespace glimmer::gameplay
