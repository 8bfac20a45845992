/*
 * Shows which grid cells an explode area covers by placing pooled markers on them.
 * `CreateHighlight` redraws when the aim changes, and `RemoveHighlight` hides the markers and
 * forgets the aim.
 */
#include "shooting/aim/aim_highlight_manager.h"

#include "foundation/pools/pool.h"
#include "gameplay/grid/ball_manager.h"
#include "gameplay/kinds/explode_area.h"
#include "platform/graphics/sprite_renderer.h"
#include "shooting/launcher/catapult_manager.h"

namespace glimmer::shooting {
namespace {

using namespace gameplay;

Template Marker() {
    return {"AimHighlight", [](SceneObject& marker) {
                marker.Add<PooledBehaviour>();
                marker.Add<SpriteRenderer>("effects/cell_highlight", SortingLayer::Default, DrawOrder::PoppingBall);
            }};
}

}  // namespace

void AimHighlightManager::OnCreate() {
    if (!ClaimSlot(Instance)) return Object().Destroy();
    Pool::GetPool(Marker());
}

void AimHighlightManager::CreateHighlight(Cell origin, IExplodeArea& ballExplodeArea) {
    BallBase* mainBall = CatapultManager::Instance->MainCatapultBall();
    // The main ball is compared as well as the cell, so changing the ball while aiming at the same
    // cell still redraws the area.
    if (origin == previousValue && lastMainCatapultBall == mainBall) return;
    // Has to come before the aim is stored, since it resets `previousValue`; the other way round,
    // the test above would never match and each call would redraw.
    RemoveHighlight();
    previousValue = origin;
    lastMainCatapultBall = mainBall;

    const BallManager& grid = *BallManager::Instance;
    CellSet area;
    for (const Cell cell : ballExplodeArea.GetExplodeArea(origin, area)) {
        if (!grid.IsIndexInBorders(cell)) continue;
        hightLightObjects.emplace_back(
            PooledBehaviour::Get(Marker(), grid.GetFieldWorldPositionFromIndex(cell))->Object());
    }
}

void AimHighlightManager::RemoveHighlight() {
    previousValue.reset();
    // The list is emptied before the markers are switched off; the check skips those that no
    // longer exist.
    for (const Ref<SceneObject>& marker : std::exchange(hightLightObjects, {})) {
        if (marker) marker->SetActive(false);
    }
}

}  // namespace glimmer::shooting
