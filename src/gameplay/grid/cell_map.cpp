/*
 * Keeps entries in a vector of slots, which gives walks a steady order, and finds them through a
 * hash map from cell to slot number. Removal empties a slot without shifting the others, so the
 * stored numbers stay right.
 */
#include "gameplay/grid/cell_map.h"

#include "gameplay/balls/ball_base.h"

namespace glimmer::gameplay {

BallBase* CellMap::BallAt(Cell cell) const {
    const auto found = slotOf.find(cell);
    return found == slotOf.end() ? nullptr : slots[found->second]->BallScript.Get();
}

void CellMap::Set(Cell cell, BallBase& ball) {
    const auto [entry, isNew] = slotOf.try_emplace(cell, slots.size());
    if (isNew && freeSlots.empty()) {
        slots.emplace_back();
    } else if (isNew) {
        // The last slot freed is taken first: after slots 0 and then 1 are emptied, the next new
        // cell lands in 1.
        entry->second = freeSlots.back();
        freeSlots.pop_back();
    }
    slots[entry->second] = GamefieldBallInfo{ball, cell};
}

void CellMap::Remove(Cell cell) {
    const auto found = slotOf.find(cell);
    if (found == slotOf.end()) return;
    slots[found->second].reset();
    freeSlots.push_back(found->second);
    // Goes last, since the lines above read the slot number through `found`.
    slotOf.erase(found);
}

std::vector<Cell> CellMap::Cells() const {
    std::vector<Cell> cells;
    cells.reserve(slotOf.size());
    for (const auto& slot : slots) {
        if (slot) cells.push_back(slot->BallIndex);
    }
    return cells;
}

std::vector<BallBase*> CellMap::Balls() const {
    std::vector<BallBase*> balls;
    balls.reserve(slotOf.size());
    for (const auto& slot : slots) {
        if (slot && slot->BallScript) balls.push_back(slot->BallScript.Get());
    }
    return balls;
}

}  // namespace glimmer::gameplay
