#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "gameplay/grid/cell.h"
#include "platform/runtime/ref.h"

namespace glimmer::gameplay {

class BallBase;

struct GamefieldBallInfo {
    /// Empty if the ball was destroyed before it left the grid.
    Ref<BallBase> BallScript;
    Cell BallIndex;
};

/// The balls in a set of cells. It keeps the order in which they came, except that a newcomer takes the place of the
/// entry removed last. Ties between balls, and the order in which they fall, follow from that order.
class CellMap {
public:
    int Count() const { return static_cast<int>(slotOf.size()); }
    bool Contains(Cell cell) const { return slotOf.contains(cell); }
    /// Null for an empty cell, and for one whose ball has been destroyed.
    BallBase* BallAt(Cell cell) const;

    /// A cell that is already there keeps its place and takes the ball.
    void Set(Cell cell, BallBase& ball);
    void Remove(Cell cell);

    /// Both are copies, so the map may change while they are walked. `Balls` leaves out destroyed ones.
    std::vector<Cell> Cells() const;
    std::vector<BallBase*> Balls() const;

private:
    std::vector<std::optional<GamefieldBallInfo>> slots;
    std::vector<std::size_t> freeSlots;
    std::unordered_map<Cell, std::size_t> slotOf;
};

}  // namespace glimmer::gameplay
