/*
 * Answers questions about the grid without changing it: what is near, what is connected, what
 * hangs loose and which colours are left. `Flood` does the connected searches, once from a shot's
 * cell for matching colours and once from each anchor for what is held up. The cell searches
 * compare distances, either in the ball parent's space or in the world, so they hold while the
 * field is scrolled or turned.
 */
#include <limits>
#include <unordered_set>

#include "gameplay/balls/ball_base.h"
#include "gameplay/grid/ball_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"

namespace glimmer::gameplay {
namespace {

/// Spreads from `start` over usable neighbours, breadth first, through the balls that `joins` accepts.
template <class Test>
std::vector<Cell> Flood(const BallManager& grid, Cell start, std::unordered_set<Cell>& seen, Test joins) {
    // Both the result and the queue: cells before `next` have been spread from, the rest are
    // waiting.
    std::vector<Cell> found;
    const auto visit = [&](Cell cell, const BallBase& ball) {
        // Marked as seen before the test, so a refused ball is not tested again from another side.
        // Refused balls are not passed through either.
        if (seen.insert(cell).second && joins(ball)) found.push_back(cell);
    };
    // The start needs only to exist and pass `joins`; it is not asked whether it is usable. If it
    // fails, the result is empty.
    if (const BallBase* ball = grid.GetBallAtIndex(start)) visit(start, *ball);
    // Goes by index because `visit` appends to `found`, which can move its storage and would break
    // iterators.
    for (std::size_t next = 0; next < found.size(); ++next) {
        for (const Cell cell : Neighbours(found[next])) {
            const BallBase* ball = grid.GetBallAtIndex(cell);
            if (ball && ball->IsUsable()) visit(cell, *ball);
        }
    }
    return found;
}

}  // namespace

std::vector<Cell> BallManager::GetNearBalls(Cell cell) const {
    std::vector<Cell> near;
    for (const Cell neighbour : Neighbours(cell)) {
        const BallBase* ball = GetBallAtIndex(neighbour);
        if (ball && ball->IsUsable()) near.push_back(neighbour);
    }
    return near;
}

BallBase* BallManager::TryGetRandomBallInGameField() const {
    const std::vector<BallBase*> balls = GameBalls.Balls();
    // Picks among all balls in the grid, including any that are no longer usable.
    return balls.empty() ? nullptr : Random::Rules().Pick(balls);
}

std::optional<Cell> BallManager::NearestFreeCell(const std::vector<Cell>& candidates, Vec2 localPoint) const {
    std::optional<Cell> nearest;
    float best = std::numeric_limits<float>::max();
    for (const Cell cell : candidates) {
        if (!IsIndexInBorders(cell) || GameBalls.Contains(cell)) continue;
        const float distance = glm::distance(GetFieldLocalPositionFromIndex(cell), localPoint);
        // With distances 0.6, 0.4 and 0.4 the third candidate wins, so the order of the candidates
        // decides ties.
        if (distance <= best) std::tie(nearest, best) = std::pair(cell, distance);
    }
    return nearest;
}

Cell BallManager::GetIndexOnGridByPosition(Vec2 thrownPosition, const BallBase& collidedBall) const {
    // The point is turned into the ball parent's space, where `NearestFreeCell` measures.
    return NearestFreeCell(GetIndexesInDistantRadiusNormal(collidedBall.Index, 1),
                           BallParentTransform->WorldToLocal(thrownPosition))
        .value_or(collidedBall.Index);
}

Cell BallManager::GetIndexOnGridByPosition(Vec2 topBarPosition) const {
    const auto distanceTo = [&](Cell cell) {
        return glm::distance(GetFieldWorldPositionFromIndex(cell), topBarPosition);
    };
    Cell nearest;
    for (Cell cell; cell.x < columns; ++cell.x) {
        // Only row 0 is scanned, from column 0. Of two equally near cells the left one stays, the
        // opposite of `NearestFreeCell`.
        if (distanceTo(cell) < distanceTo(nearest)) nearest = cell;
    }
    return nearest;
}

std::vector<Cell> BallManager::FindAllSameColorBalls(BallColor color, Cell start) const {
    // Only logged: the flood then finds no start and returns nothing.
    if (!GetBallAtIndex(start)) Log::Error("Game Balls CheckedBallIndex is null");
    std::unordered_set<Cell> seen;
    // The start ball must match `color` too, or nothing is found. A ball that can't explode ends
    // the chain even if its colour matches.
    return Flood(*this, start, seen,
                 [color](const BallBase& ball) { return ball.canExplode && ball.AreBallColorsMatch(color); });
}

std::vector<Cell> BallManager::CheckNonConnectedBalls() const {
    // The number only sizes the table; the set starts empty.
    std::unordered_set<Cell> held(GameBalls.Count());
    for (const Cell anchor : CheckConnectionFromBalls.Cells()) {
        // All anchors share `held`, so an anchor already reached from another one ends its flood
        // at once, and no ball is spread from twice.
        Flood(*this, anchor, held, [](const BallBase&) { return true; });
    }
    std::vector<Cell> floating = GameBalls.Cells();
    // Balls that are in the grid but no longer usable are not reached by the spread, so they are
    // listed too unless they are anchors. Cells without a ball are left out.
    std::erase_if(floating, [&](Cell cell) { return held.contains(cell) || !GetBallAtIndex(cell); });
    return floating;
}

bool BallManager::CheckIfGivenBallColorInPresentInGame(BallBase& ball) {
    // Asks by the reduced colour, because that is what `Enter` records.
    return census.Count(ball.GetReducedColor()) > 0;
}

BallColor BallManager::GetRandomColorFromPresentInGameColors() {
    // An empty census has nothing to pick from, hence the fallback to the plain colours.
    return census.Colors().empty() ? GetRandomNormalBallColor() : Random::Rules().Pick(census.Colors());
}

BallColor BallManager::GetRandomNormalBallColor() {
    return Random::Rules().Pick(PlainColors);
}

void BallManager::DebugColorDictionary() {
    Log::Error(census.Describe());
}

}  // namespace glimmer::gameplay
