#include "screens/map/scroller/map_cell.h"

#include "platform/graphics/painter.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/screen.h"
#include "screens/map/map_level.h"
#include "screens/map/scroller/map_recycling_manager.h"
#include "ui/scenes/map_geometry.h"

namespace glimmer::ui {
namespace {

using namespace map_geometry;

/// Beyond the picture the land dims to this over the width of the rim.
constexpr Color Dusk = Color::Hex(0x6a6494);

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
    if (!ready)
        return painter.Solid({{-Screen::CanvasSize().x / 2, area.min.y}, {Screen::CanvasSize().x / 2, 0}}, ground);
    painter.Quad(ready, area);
    PaintSides(painter, area);
}

void PatternBackground::PaintSides(const Painter& painter, const Rect& area) const {
    // A wide window gets the rim, mirrored to and fro.
    constexpr float Rim = PictureRim / PictureWidth;
    for (int strip = 0; area.max.x + strip * PictureRim < Screen::CanvasSize().x / 2; ++strip) {
        for (const float side : {-1.0f, 1.0f}) {
            const auto corner = [&](int edge, float v) {
                const float u = 0.5f + side * (edge % 2 ? 0.5f - Rim : 0.5f);
                return PaintVertex{{side * (area.max.x + edge * PictureRim), Lerp(area.min.y, area.max.y, v)},
                                   {u, v},
                                   edge ? Dusk : Color::White()};
            };
            const PaintVertex quad[] = {corner(strip, 0), corner(strip + 1, 0), corner(strip + 1, 1),
                                        corner(strip, 0), corner(strip + 1, 1), corner(strip, 1)};
            painter.Triangles(quad, ready);
        }
    }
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
