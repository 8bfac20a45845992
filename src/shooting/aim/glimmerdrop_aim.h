#pragma once

#include <optional>
#include <vector>

#include "gameplay/balls/ball_base.h"
#include "gameplay/grid/field_layers.h"
#include "gameplay/grid/field_layout.h"
#include "gameplay/level/game_status.h"

namespace glimmer::inline platform {
struct CastHit;
}

namespace glimmer::shooting {

/// The aim: it follows the finger, works out and draws the path of the shot, and throws on release.
class GlimmerdropAim final : public Component {
public:
    /// The origin, each bounce and the end. Empty if there is no path.
    using Path = std::vector<Vec2>;

    static inline Ref<GlimmerdropAim> Instance;
    static constexpr Vec2 InvalidAimVector{-1000, -1000};
    /// As a number of bounces or a length.
    static constexpr int DefaultBudget = -1, UnlimitedBudget = 999;

    /// The share of the finger's direction that is taken each frame.
    float AimVectorSmoothnes = 1;
    /// Flatter directions than this sine are blocked.
    float AimYLimit = 0.15f;
    float MaxDistanceToDrawLine = 30, LastBounceMaxDistanceToDrawLine = 4;
    int MaxBounceAmount = 2;
    /// The shot's own size, so that the path is the flight.
    float CircleCastRadiusSmall = gameplay::FieldLayout::BallColliderRadius;
    /// Any wider, and the aim stops at balls that the shot passes.
    float CircleCastRadiusBig = CircleCastRadiusSmall + 0.002f;
    LayerMask CollisionCheckLayers{gameplay::Layers::Ball, gameplay::Layers::Border, gameplay::Layers::TopBorder};
    gameplay::BallFamily BallTypesToBounceFrom = gameplay::MushroomObstacles;

    Ref<SceneObject> AimingFromTransform;
    /// Their children are the markers, each with its picture on a child, and the lines.
    Ref<SceneObject> intersectionObject, lineObject;

    bool isAimBlocked = false;
    Vec2 AimVector = InvalidAimVector;
    /// The ball or ceiling that the last path touched last.
    Ref<SceneObject> AimLastTouchedBallTransform;
    /// Where the last path said the shot would land.
    gameplay::Cell gridIndexForHighlight = gameplay::NoCell;

    void OnCreate() override { ClaimSlot(Instance); }
    void OnStart() override;
    void LateUpdate() override;

    void OnAimPressed(Vec2 MousePos);
    void OnAimHold(Vec2 MousePos);
    void OnAimRelease();
    bool IsAimBlocked(Vec2 direction) const;

    Path CalculateAndReturnPathForAim(Vec2 givenDirection, int maxBounceAmount = DefaultBudget,
                                      float maxDistanceToDrawLine = DefaultBudget);
    void CalculateAndDrawLineTowardsAim(Vec2 givenDirection, int maxBounceAmount = DefaultBudget,
                                        float maxDistanceToDrawLine = DefaultBudget);
    void DrawLineTowardsAim(const Path& positionsToDrawLine);
    /// Shows or hides the first `count` lines and markers.
    void ChangeActivityOfRendererObjects(bool status, int count);
    /// Hides the path and the highlights.
    void Hide();
    void SetAimAndIntersectionColor(Color color);
    static Color GetAimPointColorFromBallType(gameplay::BallColor ballColor);
    /// Whether the main ball goes straight to its first hit.
    static bool CheckBallTypeAimException();
    /// Whether shots stick to the ceiling.
    static bool CheckTopBorderAimExceptionPerLevelType();

private:
    Vec2 DirectionTo(Vec2 point) const;
    std::optional<CastHit> Cast(Vec2 origin, Vec2 direction, float distance) const;
    /// Notes what the path has met, and says whether it goes on from there.
    bool Touch(const CastHit& hit, bool hasBounceLeft);
    void PredictExplosion(Vec2 centroid);
    void OnGameStateChange(gameplay::GameStatus state);

    /// Set by the first press that isn't blocked.
    bool isAiming = false;
    Vec2 LastThrownBallHitCentroid = InvalidAimVector;
};

}  // namespace glimmer::shooting
