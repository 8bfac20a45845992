/*
 * Finds balls by their cells and explodes them, ring by ring if need be.
 */
#include "gameplay/kinds/blast.h"

#include <algorithm>

#include "gameplay/grid/ball_manager.h"

namespace glimmer::gameplay {

BallExplosionData BlastFrom(BallBase& source) {
    return {.shouldBypassBallLayers = true, .TriggeredFromBall = source};
}

void ExplodeBallAt(Cell cell, const BallExplosionData& data) {
    if (BallBase* ball = BallManager::Instance->GetBallAtIndex(cell)) ball->ExplodeBall(data);
}

void BlastRings(BallBase& source, int radius, const BallColors& spared) {
    const BallExplosionData hit = BlastFrom(source);
    // Rings start at 1, so the source doesn't hit itself, and a radius of 0 hits nothing.
    for (int ring = 1; ring <= radius; ++ring) {
        for (const Cell cell : GetIndexesInDistantRadiusNormal(source.Index, ring)) {
            // Looked up at each cell, because an earlier explosion may have changed the field.
            BallBase* ball = BallManager::Instance->GetBallAtIndex(cell);
            if (ball && std::ranges::count(spared, ball->Color) == 0) ball->ExplodeBall(hit);
        }
    }
}

}  // namespace glimmer::gameplay
