#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace glimmer::gameplay {

class GameLoopBuilder;

/// Where a folder above the level adds steps of its own to every mode's loop.
enum class LoopSlot {
    /// After the combo is counted.
    AfterCombo,
    /// Last before the end check, with no frame between them and it.
    BeforeEndCheck,
    /// After the level-cleared banner, last of the win.
    AfterWin,
};

/// Each adds steps to its slot as a loop is built.
using LoopAdditions = std::vector<std::pair<LoopSlot, std::function<void(GameLoopBuilder&)>>>;

}  // namespace glimmer::gameplay
