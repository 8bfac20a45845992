/*
 * Traces a shot leg by leg from the launcher to the spot where it would rest. The constructor
 * collects the balls that a shot could touch; `Follow` then goes from bounce to bounce until the
 * shot sticks, is lost or has bounced too often. On each leg `AgainstSpin` allows for a turning
 * field and `FirstBall` looks for a hit, after which `RestBeside` or `RestInTopRow` picks the
 * spot. The sight is held by reference, with pointers into its spots, so it must outlive this
 * object and its spots must not be moved.
 */
#include "tools/bot/flights.h"

#include <algorithm>
#include <limits>

#include "gameplay/grid/field_layout.h"

namespace glimmer::bot {
namespace {

using namespace gameplay;

constexpr float ShotRadius = FieldLayout::BallColliderRadius;
constexpr float Far = std::numeric_limits<float>::max();
constexpr int MostBounces = 3;
/// From a look to the throw, and roughly from a round field's middle to its rim.
constexpr float ReactionSeconds = 0.04f, FieldRadius = 2.5f;

}  // namespace

Flights::Flights(const Sight& sight) : sight(sight) {
    // A place out of view counts as open, so balls at the edge of the view stay exposed.
    const auto isOpen = [&](int place) { return place == Spot::None || !sight.spots[place].HasBall(); };
    for (const Spot& spot : sight.spots) {
        if (spot.HasBall() && std::ranges::any_of(spot.neighbours, isOpen)) exposed.push_back(&spot);
    }
}

Landing Flights::Follow(float degrees) const {
    Ray ray{sight.origin, Rotated({0, 1}, -degrees)};
    float travelled = 0;
    for (int bounces = 0; bounces <= MostBounces; ++bounces) {
        // Pulled in by the shot's radius, so that the shot can be followed as a point.
        const float wall = std::copysign(FieldLayout::WallX - ShotRadius, ray.direction.x);
        const float level = ray.direction.y > 0 ? sight.ceiling : FieldLayout::MissLine();
        const float toWall = ray.direction.x != 0 ? (wall - ray.from.x) / ray.direction.x : Far;
        const float toLevel = ray.direction.y != 0 ? (level - ray.from.y) / ray.direction.y : Far;
        float distance = std::min(toWall, toLevel);
        const Ray seen = AgainstSpin(ray, travelled);
        // Turning a ray keeps its lengths, so the distance found here also holds for the unturned
        // `ray` below.
        const Spot* ball = FirstBall(seen, distance);
        if (ball && !MushroomObstacles.Contains(ball->kind)) {
            return {RestBeside(*ball, seen.from + seen.direction * distance), bounces};
        }

        travelled += distance;
        ray.from += ray.direction * distance;
        if (ball) {
            ray.direction = glm::reflect(ray.direction, Normalized(ray.from - ball->position));
        } else if (toWall < toLevel) {
            ray.direction.x = -ray.direction.x;
        } else if (ray.direction.y < 0 || sight.top == Sight::Top::Open) {
            return {Spot::None, bounces};
        } else if (sight.top == Sight::Top::Sticky) {
            return {RestInTopRow(ray.from), bounces};
        } else {
            ray.direction.y = -ray.direction.y;
        }
    }
    // One more than the three bounces that `Bot::Choose` accepts at most, so it skips these shots.
    return {Spot::None, MostBounces + 1};
}

Flights::Ray Flights::AgainstSpin(const Ray& ray, float travelled) const {
    if (sight.spin == 0) return ray;
    const float toField = std::max(glm::dot(sight.pivot - ray.from, ray.direction) - FieldRadius, 0.0f);
    // With a spin of 30, a speed of 10 and 4 units to the field, the hit is 0.04 + 0.4 seconds
    // away, so the ray turns by -13.2 degrees.
    const float turn = -sight.spin * (ReactionSeconds + (travelled + toField) / sight.shotSpeed);
    return {sight.pivot + Rotated(ray.from - sight.pivot, turn), Rotated(ray.direction, turn)};
}

const Spot* Flights::FirstBall(const Ray& ray, float& distance) const {
    const Spot* first = nullptr;
    for (const Spot* ball : exposed) {
        const float x = ball->position.x - ray.from.x, y = ball->position.y - ray.from.y;
        const float along = x * ray.direction.x + y * ray.direction.y,
                    aside = x * ray.direction.y - y * ray.direction.x;
        const float reach = ball->radius + ShotRadius;
        if (along <= 0 || aside >= reach || aside <= -reach) continue;
        // For a ball 3 along and 0.3 aside, with a reach of 0.5, the root is 0.4 and the shot
        // touches it after 2.6. This needs a direction of length 1.
        const float toHit = along - std::sqrt(reach * reach - aside * aside);
        if (toHit >= distance) continue;
        distance = toHit;
        first = ball;
    }
    return first;
}

int Flights::RestBeside(const Spot& ball, Vec2 point) const {
    int nearest = Spot::None;
    float least = Far;
    for (const int place : ball.neighbours) {
        // If no neighbour passes, the result is `Spot::None`, as for a miss.
        if (place == Spot::None || sight.spots[place].HasBall() || !sight.spots[place].isInBorders) continue;
        const float distance = glm::distance(sight.spots[place].position, point);
        if (distance >= least) continue;
        least = distance;
        nearest = place;
    }
    return nearest;
}

int Flights::RestInTopRow(Vec2 point) const {
    // The first spots are the top row from left to right, so a column is also a place: 2.6
    // diameters from the first gives 3.
    const int column = RoundToInt((point.x - sight.spots.front().position.x) / FieldLayout::BallDiameter);
    const int place = std::clamp(column, 0, FieldColumns - 1);
    return sight.spots[place].HasBall() ? Spot::None : place;
}

}  // namespace glimmer::bot
