/*
 * Picks a level's backdrop and sky colour from a fixed table, and keeps the picture covering the
 * camera's view. The sprite is added once, on creation; its place and scale are worked out again
 * in each late update, so it follows a view that moves or changes size.
 */
#include "gameplay/screen/level_backdrop.h"

#include "platform/graphics/camera.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/sprite_renderer.h"
#include "ui/scenes/map_geometry.h"

namespace glimmer::gameplay {
namespace {

constexpr Vec2 BackdropSize = Vec2(1920, 2520) / CanvasUnitsPerWorldUnit;

// The order matters: a row's index is the number that `LandscapeOfPattern` gives.
constexpr Landscape Landscapes[] = {
    {"backdrops/meadow", Color::Hex(0x171045)}, {"backdrops/blossom", Color::Hex(0x1c0f45)},
    {"backdrops/lake", Color::Hex(0x0e1140)},   {"backdrops/autumn", Color::Hex(0x1d1040)},
    {"backdrops/desert", Color::Hex(0x140f42)}, {"backdrops/snow", Color::Hex(0x0d123e)},
    {"backdrops/caves", Color::Hex(0x100a2e)},  {"backdrops/clouds", Color::Hex(0x150f48)},
};

}  // namespace

const Landscape& LandscapeOfLevel(int level) {
    using namespace ui::map_geometry;
    static_assert(std::size(Landscapes) == LandscapeCount);
    return Landscapes[LandscapeOfPattern(PatternOfLevel(level))];
}

void LevelBackdrop::OnCreate() {
    if (!ClaimSlot(Instance)) return;
    Object().Add<SpriteRenderer>(landscape.backdrop, SortingLayer::Background).pivot = {0.5f, 0};
}

void LevelBackdrop::LateUpdate() {
    const Rect view = View::Current().world;
    const Vec2 needed = view.Size() / BackdropSize;
    Object().SetLocalPosition({view.Center().x, view.min.y});
    // One scale for both axes keeps the proportions, and the larger ratio leaves no gap. A view
    // 1.2 times the picture's width and 0.9 times its height gives 1.2; a view smaller than the
    // picture gives 1.
    Object().SetLocalScale(std::max({1.0f, needed.x, needed.y}));
}

}  // namespace glimmer::gameplay
