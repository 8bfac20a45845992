#pragma once

#include <optional>
#include <vector>

#include "gameplay/balls/ball_color.h"
#include "gameplay/grid/level_border_indexes.h"
#include "ui/scenes/played_level.h"

namespace glimmer::gameplay {

/// The number after "MODE" in a level file.
enum class ModeGame {
    Vertical,
    Rounded,
    Animals,
    Cage,
    Egg,
    GiantBall,
    Chameleon,
    SpiderWeb,
    Key,
    Ghost,
    ClearAllBalls,
};

/// Whether the field is a disc held by its centre piece. All other fields hang from their top row.
constexpr bool IsRoundMode(ModeGame mode) {
    return mode == ModeGame::Rounded || mode == ModeGame::Cage || mode == ModeGame::Chameleon;
}

struct LevelInfo {
    ModeGame GameMode = ModeGame::Vertical;
    /// Cells in a row, and rows.
    Vec2i LevelSize{0, 0};
    ui::LevelType levelType = ui::LevelType::Normal;
    LevelBorderIndexes LevelBorderIndex;
    /// In a running level this includes the moves that the player's segment gains or loses.
    int MoveLimit = 0;
    std::vector<int> LevelStarPoints;
    std::vector<BallColor> FirstBallsToThrow;
    /// Every cell, row by row from the top; an empty one is `NoBall`.
    std::vector<BallColor> GameBalls;
    /// For each side booster (red, green, blue, yellow): whether it is on, and how many balls fill it.
    std::optional<std::vector<int>> boosters, boosterCounts;

    /// `NoBall` outside the level.
    BallColor At(Cell cell) const {
        const bool inside = cell.x >= 0 && cell.x < LevelSize.x && cell.y <= 0 && -cell.y < LevelSize.y;
        return inside ? GameBalls.at(static_cast<std::size_t>(-cell.y * LevelSize.x + cell.x)) : NoBall;
    }
};

}  // namespace glimmer::gameplay
