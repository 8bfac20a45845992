// Where a shot would go.
#include "gameplay/balls/ball_handlers.h"
#include "gameplay/grid/ball_manager.h"
#include "gameplay/kinds/explode_area.h"
#include "gameplay/level/level_initializer.h"
#include "platform/physics/physics.h"
#include "shooting/aim/aim_highlight_manager.h"
#include "shooting/aim/glimmerdrop_aim.h"
#include "shooting/launcher/catapult_manager.h"

namespace glimmer::shooting {
namespace {

using namespace gameplay;

/// A path wedged between two things could bounce on the spot for ever.
constexpr std::size_t MostPoints = 64;

BallBase& MainBall() {
    return *CatapultManager::Instance->MainCatapult()->Ball;
}

bool HitsBall(const std::optional<CastHit>& hit) {
    return hit && hit->collider->Layer() == Layers::Ball;
}

}  // namespace

bool GlimmerdropAim::CheckBallTypeAimException() {
    return MainBall().Color == BallColor::fireball;
}

bool GlimmerdropAim::CheckTopBorderAimExceptionPerLevelType() {
    const ModeGame mode = LevelInitializer::Instance->levelInfo.GameMode;
    return !IsRoundMode(mode) && mode != ModeGame::Ghost;
}

// Walks the shot from hit to hit: each turn casts one straight stretch, and Touch decides whether
// it goes on. More than a query, it recolours the line and markers, and through Touch it changes
// the noted target and the highlight.
GlimmerdropAim::Path GlimmerdropAim::CalculateAndReturnPathForAim(Vec2 givenDirection, int maxBounceAmount,
                                                                  float maxDistanceToDrawLine) {
    if (!CatapultManager::Instance->IsMainBallAtRest() || givenDirection.y <= 0) return {};
    const int budget = maxBounceAmount == DefaultBudget ? MaxBounceAmount : maxBounceAmount;
    float remaining =
        Approximately(maxDistanceToDrawLine, DefaultBudget) ? MaxDistanceToDrawLine : maxDistanceToDrawLine;
    SetAimAndIntersectionColor(GetAimPointColorFromBallType(MainBall().Color));

    // After a bounce the cast starts against what it bounced off.
    Physics::SetQueriesStartInColliders(false);
    Vec2 origin = AimingFromTransform->Position(), direction = Normalized(givenDirection);
    Path path{origin};
    for (int bounces = 0; remaining > 0 && path.size() < MostPoints; ++bounces) {
        const std::optional<CastHit> hit = Cast(origin, direction, remaining);
        path.push_back(hit ? hit->centroid : origin + direction * remaining);
        if (!hit || !Touch(*hit, bounces < budget)) break;
        // A shot that is back under the launcher has missed, whatever it meets down there.
        if (hit->centroid.y < FieldLayout::MissLine()) break;
        // With a budget of 2, stretches 0 and 1 may bounce, the bounce after stretch 1 cuts what
        // is left to LastBounceMaxDistanceToDrawLine, and stretch 2 ends at the wall or ball it
        // hits. With 999, MostPoints stops the path long before that cut.
        remaining =
            bounces == budget - 1 ? LastBounceMaxDistanceToDrawLine : remaining - glm::distance(origin, hit->centroid);
        origin = hit->point + hit->normal * CircleCastRadiusSmall;
        // Mirrors the direction at the surface: (0.6, 0.8) against a wall whose normal is (-1, 0)
        // has a dot product of -0.6 and comes out as (-0.6, 0.8).
        direction = Normalized(direction - 2 * glm::dot(direction, hit->normal) * hit->normal);
    }
    // The setting belongs to Physics and not to this path, so the loop is left only by its
    // condition or a break; a return inside it would skip this line.
    Physics::SetQueriesStartInColliders(true);
    return path;
}

std::optional<CastHit> GlimmerdropAim::Cast(Vec2 origin, Vec2 direction, float distance) const {
    const auto exact = Physics::CircleCast(origin, CircleCastRadiusSmall, direction, distance, CollisionCheckLayers);
    if (HitsBall(exact)) return exact;
    auto wide = Physics::CircleCast(origin, CircleCastRadiusBig, direction, distance, CollisionCheckLayers);
    if (!HitsBall(wide)) return exact;

    // A near miss counts as a hit if the shot is caught on something as it passes.
    wide->centroid = origin + direction * glm::dot(wide->collider->Object().Position() - origin, direction);
    // The centroid is now the point of the path nearest the ball's centre: from (0, 0) straight
    // up, a ball at (0.5, 3) gives (0, 3). If nothing overlaps the shot there, it slips by, and
    // the exact result, a wall or nothing, stands.
    return Physics::OverlapCircle(wide->centroid, CircleCastRadiusSmall, CollisionCheckLayers).empty() ? exact : wide;
}

bool GlimmerdropAim::Touch(const CastHit& hit, bool hasBounceLeft) {
    const BallManager& grid = *BallManager::Instance;
    bool mayBounce = true;
    if (const BallBase* ball = HitsBall(hit) ? BallOf(*hit.collider) : nullptr) {
        AimLastTouchedBallTransform = ball->Object();
        gridIndexForHighlight = grid.GetIndexOnGridByPosition(hit.centroid, *ball);
        const bool isSpringy = BallTypesToBounceFrom.Contains(ball->Color);
        mayBounce = isSpringy && MainBall().Color != BallColor::colorBall;
        if (!isSpringy) PredictExplosion(hit.centroid);
    }
    // A fireball's path ends at its first hit, even at a side wall with bounces left. Testing this
    // after the ball block keeps the ball it hit noted.
    if (CheckBallTypeAimException()) return false;
    if (hit.collider->Layer() != Layers::TopBorder) return mayBounce && hasBounceLeft;

    gridIndexForHighlight = grid.GetIndexOnGridByPosition(hit.centroid);
    PredictExplosion(hit.centroid);
    // Where the ceiling does not hold shots, the path goes on even with no bounce left, so the
    // budget does not end it here.
    if (!CheckTopBorderAimExceptionPerLevelType()) return true;
    AimLastTouchedBallTransform = hit.collider->Object();
    return false;
}

// Expects gridIndexForHighlight to be set for this hit already. A main ball without an
// IExplodeArea leaves LastThrownBallHitCentroid as it was, which after a press or release is
// InvalidAimVector.
void GlimmerdropAim::PredictExplosion(Vec2 centroid) {
    auto* area = MainBall().Object().Get<IExplodeArea>();
    if (!area) return;
    LastThrownBallHitCentroid = centroid;
    AimHighlightManager::Instance->CreateHighlight(gridIndexForHighlight, *area);
}

}  // namespace glimmer::shooting
