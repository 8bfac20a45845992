#include "screens/map/scroller/map_cell.h"

#include "platform/graphics/painter.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/screen.h"
#include "screens/map/map_level.h"
#include "screens/map/scroller/map_recycling_manager.h"
#include "screens/map/scroller/map_sides.h"
#include "ui/scenes/map_geometry.h"

namespace glimmer::ui {
namespace {

using namespace map_geometry;

/// On a wide window: how far in from a picture's edges it fades into the backdrop, well clear of the road.
constexpr float SideFade = PictureRim * 0.8f;

ParticleRecipe Fireflies() {
    return {.art = "effects/glow",
            .rate = 12,
            .loop = true,
            .prewarm = true,
            .life = {3, 6},
            .speed = {8, 30},
            .area = {CellWidth, CellHeight},
            .size = {26, 54},
            .colors = {Color::Hex(0xfff6b8)},
            .alphaOverLife = {0, 1, 0.4f, 1, 0},
            .additive = true};
}

/// The point `share` of the way from a pattern's first button to its last.
Vec2 Along(const std::vector<Vec2>& places, float share) {
    const float at = share * static_cast<float>(places.size() - 1);
    const auto before = static_cast<std::size_t>(at);
    return Lerp(places[before], places[std::min(before + 1, places.size() - 1)], at - static_cast<float>(before));
}

}  // namespace

void PatternBackground::Show(Art picture, Color groundColor) {
    sprite = std::move(picture);
    ground = groundColor;
    if (ready != sprite) ready = {};
    if (sprite && !rasterising.IsRunning()) rasterising = StartRoutine(Rasterise());
}

Routine PatternBackground::Rasterise() {
    // One job at a time, so that the patterns that a fling passes over don't queue up.
    while (sprite && ready != sprite) {
        const Art picture = sprite;
        co_await Art::Preload({picture});
        if (picture == sprite) ready = picture;
    }
}

void PatternBackground::Paint(Painter& painter) {
    const Rect area{{-PictureWidth / 2, -CellHeight - PictureOverlap}, {PictureWidth / 2, 0}};
    if (MapSides::ShowsSides()) return PaintFaded(painter, area);
    if (!ready)
        return painter.Solid({{-Screen::CanvasSize().x / 2, area.min.y}, {Screen::CanvasSize().x / 2, 0}}, ground);
    painter.Quad(ready, area);
}

void PatternBackground::PaintFaded(const Painter& painter, const Rect& area) const {
    // Its edges melt into the backdrop at the sides, so that nothing on them ends in a cut. Only the middle runs on
    // under the cell below, which would show twice through a faded edge.
    const Color opaque = ready ? Color::White() : ground;
    const float inner = area.max.x - SideFade;
    const auto vertex = [&](float x, float y, float alpha) {
        return PaintVertex{{x, y}, (Vec2{x, y} - area.min) / area.Size(), opaque.WithAlpha(opaque.a * alpha)};
    };
    const float low = area.min.y + PictureOverlap;
    std::vector<PaintVertex> strips;
    const auto strip = [&](float fromX, float toX, float bottom, float fromAlpha, float toAlpha) {
        const PaintVertex quad[] = {vertex(fromX, bottom, fromAlpha), vertex(toX, bottom, toAlpha),
                                    vertex(toX, area.max.y, toAlpha), vertex(fromX, bottom, fromAlpha),
                                    vertex(toX, area.max.y, toAlpha), vertex(fromX, area.max.y, fromAlpha)};
        strips.insert(strips.end(), std::begin(quad), std::end(quad));
    };
    strip(area.min.x, -inner, low, 0, 1);
    strip(-inner, inner, area.min.y, 1, 1);
    strip(inner, area.max.x, low, 1, 0);
    painter.Triangles(strips, ready);
}

Template MapCell::Prototype() {
    return {"Pattern", [](SceneObject& object) {
                auto& cell = object.Add<MapCell>();
                cell.PatternBG = object.AddChild("PatternBG").Add<PatternBackground>();
                cell.PatternBG->sortingOrder = -2;
                object.AddChild("Fireflies", {0, -CellHeight / 2})
                    .Add<ParticleSystem>(Fireflies(), SortingLayer::Default, -1);
                for (int i = 0; i < PatternLevels; ++i) cell.LevelBtns.emplace_back(MapLevel::AddTo(object));
            }};
}

void MapCell::Await(const PatternInfo& pattern) {
    cellIndex = NoPattern;
    awaitedIndex = pattern.ID;
    PatternBG->Show({}, Color::Hex(pattern.groundColor));
    for (const Ref<MapLevel>& button : LevelBtns) button->Clear();
}

void MapCell::ConfigureCell(const PatternInfo& pattern, int index, int spriteIndex) {
    MapRecyclingManager& map = *MapRecyclingManager::Instance;
    cellIndex = index;
    PatternBG->Show(map.GetPatternSprite(spriteIndex), Color::Hex(pattern.groundColor));

    // On a borrowed background the buttons follow its road, not their own.
    const PatternInfo& road =
        spriteIndex == pattern.atlasedSprite ? pattern : map.FindFirstPatternOfSprite(spriteIndex);
    const int count = static_cast<int>(pattern.Positons.size());
    for (int k = 0; k < count; ++k) {
        const float share = static_cast<float>(k) / static_cast<float>(std::max(count - 1, 1));
        LevelBtns[k]->Object().SetLocalPosition(&road == &pattern ? pattern.Positons[k] : Along(road.Positons, share));
        LevelBtns[k]->SetLevelID(pattern.startIndex + k);
    }
    map.CheckShowingFriend();
}

}  // namespace glimmer::ui
