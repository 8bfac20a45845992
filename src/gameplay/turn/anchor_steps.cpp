/*
 * Gathers the cells of the balls that a subclass accepts as anchors, and gives them to the grid as
 * the starting points of its connection check.
 */
#include "gameplay/turn/anchor_steps.h"

#include "gameplay/balls/ball_base.h"
#include "gameplay/grid/ball_manager.h"

namespace glimmer::gameplay {

void AnchorTick::Run() {
    BallManager& grid = *BallManager::Instance;
    std::vector<Cell> anchors;
    for (const BallBase* ball : grid.GetGameBalls().Balls()) {
        if (IsAnchor(*ball)) anchors.push_back(ball->Index);
    }
    grid.SetCheckConnectionFromBalls(anchors);
}

bool TickSetCheckFromBallsTop::IsAnchor(const BallBase& ball) const {
    // Row 0 is the top row.
    return ball.Index.y == 0;
}

bool AnchorByKindTick::IsAnchor(const BallBase& ball) const {
    return kinds.Contains(ball.Color);
}

}  // namespace glimmer::gameplay
