/*
 * Scrolls a long map with a small pool of cells, measured downwards from the content's top: row 0
 * lies at y 0 and each further row one CellHeight lower. Populate builds the pool once and then
 * listens to Scrolled, which drives Recycle. Recycle picks an end by the sign of the movement, and
 * two loops rotate the deque, restack it and have the data source fill the freed cell. The pattern
 * in a cell is topIndex plus its row, so the deque and topIndex must change together.
 */
#include "screens/map/scroller/recycling_scroll_view.h"

#include "platform/graphics/screen.h"
#include "screens/map/main_icon_move.h"
#include "screens/map/scroller/map_cell.h"
#include "screens/map/scroller/map_recycling_manager.h"
#include "ui/scenes/map_geometry.h"

namespace glimmer::ui {

using map_geometry::CellHeight;

// Subtracting the content's position turns the view into content units: with the content moved up
// by 300, a lower edge at -1000 becomes -1300.
Rect RecyclingScrollView::Viewport() const {
    const Rect view = RectTransform::Of(Object()).LocalRect();
    const Vec2 origin = content->Object().LocalPosition();
    return {view.min - origin, view.max - origin};
}

void RecyclingScrollView::OnValueChangedListener(float distance) {
    SetContentPosition(ContentPosition() + distance * CanvasUnitsPerWorldUnit);
}

void RecyclingScrollView::OnDrag(const PointerEvent& event) {
    if (!CanMoveUp && event.delta.y <= 0) return EndDrag();
    ScrollView::OnDrag(event);
}

void RecyclingScrollView::OnStart() {
    // A map that hasn't come calls again when it does.
    if (DataSource->GetItemCount() > 0) Populate();
}

void RecyclingScrollView::Populate() {
    if (!cells.empty()) return;
    CreateCellPool();
    Scrolled.Subscribe(this, &RecyclingScrollView::Recycle);

    // The map opens on the player, who may stand so near an end of the pool that the next pattern shows.
    ShiftContent(DataSource->OpeningOffset() - ContentPosition());
    // Only the sign of the argument counts: -1 asks for a check of the upper end. This comes
    // before the clamp because a refill shifts the content.
    Recycle(-1);
    SetContentPosition(
        std::clamp(ContentPosition(), 0.0f, std::max(PoolSize() * CellHeight - Viewport().Size().y, 0.0f)));
    DataSource->FirstSlide();
}

void RecyclingScrollView::LateUpdate() {
    if (!(CanMoveUp && CanMove) && velocity < 0) velocity = 0;
    ScrollView::LateUpdate();
}

void RecyclingScrollView::CreateCellPool() {
    const int count = DataSource->GetItemCount();
    // A view three cells tall asks for ceil(1.5 * 3) = 5 cells. A map with only 3 patterns gets 3,
    // which keeps count - size below from turning negative.
    const int covering = static_cast<int>(std::ceil(MinPoolCoverage * Viewport().Size().y / CellHeight));
    const int size = std::min(std::max(MinPoolSize, covering), count);
    content->SetSize({map_geometry::CellWidth, size * CellHeight});
    content->LayOutNow();
    DataSource->PatternHeight = CellHeight;
    DataSource->sprites.kept = std::max<std::size_t>(DataSource->sprites.kept, 2 * size);

    topIndex = std::clamp(DataSource->FirstPatternOfPool(), 0, count - size);
    for (int row = 0; row < size; ++row) {
        cells.emplace_back(content->Object().AddChild(MapCell::Prototype()).Require<MapCell>());
    }
    Restack(0);
    // Filling runs downwards, so currentIndex ends at the lowest pattern of the pool.
    for (int row = 0; row < size; ++row) DataSource->SetCell(*cells[row], currentIndex = topIndex + row);
}

void RecyclingScrollView::Recycle(float moved) {
    const Rect view = Viewport();
    if (moved > 0 && view.min.y < -(PoolSize() - 1) * CellHeight) {
        MainIconMove::Instance->MoveCharacterWithSliding(-DataSource->Threshold);
        RecycleTopToBottom();
    } else if (moved < 0 && view.max.y > -CellHeight) {
        // With a last available index of 3, a refill at the top needs the pattern filled last to
        // be 3 or more, or 4 or more while isAboveLastPattern is set.
        const int limit = DataSource->GetLastAvailablePatternIndex() - (DataSource->isAboveLastPattern ? 0 : 1);
        if (currentIndex <= limit) return;
        MainIconMove::Instance->MoveCharacterWithSliding(DataSource->Threshold);
        RecycleBottomToTop();
    }
}

// Both take only as many cells as put one spare beyond the view, so that turning back refills nothing.

void RecyclingScrollView::RecycleTopToBottom() {
    // With four cells and a view two cells tall, the top cell is taken once the view's lower edge
    // is below -3 cells and its upper edge below -1.4. Restack moves the content, so the view is
    // measured anew for each pass.
    const auto isDue = [this] {
        const Rect view = Viewport();
        return view.min.y < -(PoolSize() - 1) * CellHeight &&
               view.max.y + RecyclingThreshold * view.Size().y < -CellHeight;
    };
    while (topIndex + PoolSize() < DataSource->GetItemCount() && isDue()) {
        std::ranges::rotate(cells, cells.begin() + 1);
        Restack(-1);
        // The index steps first: with four cells and topIndex going from 2 to 3, the bottom cell
        // gets pattern 3 + 4 - 1 = 6.
        DataSource->SetCell(*cells.back(), currentIndex = ++topIndex + PoolSize() - 1);
    }
}

void RecyclingScrollView::RecycleBottomToTop() {
    const auto isDue = [this] {
        const Rect view = Viewport();
        return view.max.y > -CellHeight &&
               view.min.y - RecyclingThreshold * view.Size().y > -(PoolSize() - 1) * CellHeight;
    };
    while (topIndex > 0 && isDue()) {
        std::ranges::rotate(cells, cells.end() - 1);
        Restack(1);
        DataSource->SetCell(*cells.front(), currentIndex = --topIndex);
    }
}

// A rotation changes the row of the cells that stay by one, and shifting the content by the same
// height cancels that on screen.
void RecyclingScrollView::Restack(int cellsMovedUp) {
    for (int row = 0; row < PoolSize(); ++row) cells[row]->Object().SetLocalPosition({0, -row * CellHeight});
    ShiftContent(cellsMovedUp * CellHeight);
}

}  // namespace glimmer::ui
