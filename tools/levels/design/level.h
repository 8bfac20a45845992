#pragma once

#include <array>
#include <string>
#include <vector>

#include "gameplay/level/level_info.h"
#include "tools/levels/design/grid.h"
#include "tools/levels/design/kinds.h"

namespace glimmer::levels {

using gameplay::ModeGame;
using ui::LevelType;
using Field = Grid<BallColor, gameplay::NoBall>;
using Stars = std::array<int, 3>;

/// The colours that have a side booster, in the order of a level file.
inline constexpr std::array SideBoosterColors{BallColor::red, BallColor::green, BallColor::blue, BallColor::yellow};

/// A level as it is designed: all but the moves and the stars, which are found by playing it.
struct Level {
    ModeGame mode = ModeGame::Vertical;
    LevelType type = LevelType::Normal;
    Field field;
    std::vector<BallColor> firstBalls;
    /// The balls that fill each side booster; 0 where there is none.
    std::array<int, SideBoosterColors.size()> sideBoosters{};
    /// However few the bot needs.
    int fewestMoves = 0;
    /// The layout families that a generated field is made of, from the top.
    std::vector<std::string> families;

    /// The file that the game reads.
    std::string Text(int moves, const Stars& stars) const;
    /// Equal for fields that differ at most in which plain colour is which.
    std::string Fingerprint() const;
    /// The first rule of docs/levels.md that it breaks, or nothing.
    std::string Flaw() const;
};

}  // namespace glimmer::levels
