/*
 * Passes an explosion on to others: two handlers raise events with the ball's colour, and the
 * third touches neighbouring clouds directly.
 */
#include "gameplay/kinds/explosion_reports.h"

#include "gameplay/balls/comparison.h"
#include "gameplay/grid/ball_manager.h"

namespace glimmer::gameplay {

void OnExplodeSideBoosterTrigger::Execute() {
    for (const BallColor color : ReportedColors(Ball())) {
        // Each colour is asked about separately, so a ball of two colours may report one and not
        // the other.
        if (CanSideBoosterIncrease.Ask(color).value_or(false)) OnExplodeBallCompleted.Raise(Ball(), color);
    }
}

void OnExplodeNormalBallCheckDailyEvent::Explode(const BallExplosionData&) {
    OnNormalBallExplode.Raise(Ball().Color, Ball().Object().Position());
}

void OnExplodeNormalBallTriggerNeabyClouds::Explode(const BallExplosionData&) {
    for (const Cell cell : GetIndexesInDistantRadiusNormal(Ball().Index, 1)) {
        BallBase* cloud = BallManager::Instance->GetBallAtIndex(cell);
        // A neighbouring cell may hold no ball, hence the null test first.
        if (cloud && cloud->Color == BallColor::cloud && cloud->IsUsable()) cloud->GetTouched(cloud, Ball());
    }
}

}  // namespace glimmer::gameplay
