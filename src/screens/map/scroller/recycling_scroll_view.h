#pragma once

#include <deque>

#include "platform/widgets/scroll_view.h"

namespace glimmer::ui {

class MapCell;
class MapRecyclingManager;

/// The map's list: a few cells, of which the one that leaves at one end comes back at the other with a new pattern.
/// Index 0 is at the top, where the highest levels are.
class RecyclingScrollView final : public ScrollView {
public:
    static constexpr int MinPoolSize = 4;
    /// In viewport heights: what the pool covers at the least, and how far outside a cell must be to be taken away.
    static constexpr float MinPoolCoverage = 1.5f, RecyclingThreshold = 0.2f;

    Ref<MapRecyclingManager> DataSource;
    /// Either, while false, stops a fling towards higher levels. `CanMoveUp` stops a drag that way too.
    bool CanMoveUp = true, CanMove = true;

    /// From the top down.
    const std::deque<Ref<MapCell>>& Cells() const { return cells; }
    int TopIndex() const { return topIndex; }
    /// What the list shows now, in the content's units.
    Rect Viewport() const;
    /// Moves the content up by that many world units.
    void OnValueChangedListener(float distance);

    /// Builds the cells and opens on the player, once the map has patterns.
    void Populate();

    void OnDrag(const PointerEvent& event) override;
    void OnStart() override;
    void LateUpdate() override;

private:
    void CreateCellPool();
    void Recycle(float moved);
    void RecycleTopToBottom();
    void RecycleBottomToTop();
    /// Puts the cells back at the top of the content, and the content where that leaves the view unmoved.
    void Restack(int cellsMovedUp);
    int PoolSize() const { return static_cast<int>(cells.size()); }

    std::deque<Ref<MapCell>> cells;
    int topIndex = 0;
    /// The pattern filled last.
    int currentIndex = 0;
};

}  // namespace glimmer::ui
