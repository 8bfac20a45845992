#include "tools/map/road.h"

#include "platform/runtime/random.h"
#include "ui/scenes/map_geometry.h"

namespace glimmer::mapmaking {
namespace {

using namespace ui::map_geometry;

/// The widest swing keeps level buttons clear of the feature buttons at the screen's sides.
constexpr float LeastSwing = 190, MostSwing = 300;
/// The first road starts at the door of the player's home, this far above the bottom of the map.
constexpr float HomeDoor = 430;
constexpr float LeastStopDistance = 168;
constexpr int StepsPerBend = 48;

/// The road is upright at each of these.
std::vector<Vec2> Bends(int position, int count, RandomStream& chance) {
    const float bottom = position == 0 ? CellHeight - HomeDoor : CellHeight;
    constexpr float EndShare = 0.72f;
    const float step = bottom / (static_cast<float>(count - 1) + 2 * EndShare);
    float side = chance.Value() < 0.5f ? -1 : 1;
    std::vector<Vec2> bends{{0, bottom}};
    for (int i = 0; i < count; ++i, side = -side) {
        bends.emplace_back(side * chance.Range(LeastSwing, MostSwing),
                           bottom - step * (static_cast<float>(i) + EndShare + chance.Range(-0.1f, 0.1f)));
    }
    bends.emplace_back(0, 0);
    return bends;
}

std::vector<Vec2> Through(const std::vector<Vec2>& bends) {
    std::vector<Vec2> points{bends.front()};
    for (std::size_t i = 1; i < bends.size(); ++i) {
        const Vec2 from = bends[i - 1], to = bends[i], reach{0, (to.y - from.y) * 0.62f};
        for (int step = 1; step <= StepsPerBend; ++step) {
            const float t = static_cast<float>(step) / StepsPerBend, u = 1 - t;
            points.push_back(u * u * u * from + 3 * u * u * t * (from + reach) + 3 * u * t * t * (to - reach) +
                             t * t * t * to);
        }
    }
    return points;
}

/// Half a gap is left at either end, which makes a whole one with the next pattern's.
std::vector<Vec2> Spread(const std::vector<Vec2>& points, int count) {
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
    const float gap = length / static_cast<float>(count);

    std::vector<Vec2> stops;
    float toGo = gap / 2;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float step = glm::distance(points[i - 1], points[i]);
        if (toGo <= step) {
            stops.push_back(glm::round(Lerp(points[i - 1], points[i], toGo / step)));
            toGo += gap;
        }
        toGo -= step;
    }
    return stops;
}

bool IsRoomy(const std::vector<Vec2>& stops) {
    return std::ranges::adjacent_find(stops, [](Vec2 a, Vec2 b) { return glm::distance(a, b) < LeastStopDistance; }) ==
           stops.end();
}

}  // namespace

Road Road::OfPattern(int position) {
    const int levels = FirstLevelOfPattern(position + 1) - FirstLevelOfPattern(position);
    for (RandomStream chance(position);;) {
        Road road{Through(Bends(position, levels == PatternLevels ? chance.Range(5, 8) : chance.Range(4, 6), chance))};
        road.stops = Spread(road.points, levels);
        if (IsRoomy(road.stops)) return road;
    }
}

}  // namespace glimmer::mapmaking
