/*
 * Hits all the cells of the V within a single call, without waits.
 */
#include "gameplay/legacy/on_explode_v_shape_ball.h"

#include "gameplay/kinds/blast.h"
#include "gameplay/kinds/explode_area.h"

namespace glimmer::gameplay {

void OnExplodeVShapeBall::Explode(const BallExplosionData& data) {
    Mark();
    FollowWithCamera();
    QueueCell();
    CellSet cells;
    // The range counts the origin, so a distance of 4 needs a range of 5.
    BallIndicesOfShape::GetBallIndicesWithVShape(Ball().Index, destroyDistance + 1, cells);
    for (const Cell cell : cells) ExplodeBallAt(cell, BlastFrom(Ball()));
    Finish(data);
}

}  // namespace glimmer::gameplay
