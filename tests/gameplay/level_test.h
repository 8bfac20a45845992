#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gameplay/balls/ball_base.h"
#include "gameplay/grid/ball_manager.h"
#include "gameplay/level/game_status.h"
#include "tests/support/game_test.h"

namespace glimmer::gameplay {

/// A level file in short. A row lists its cells from the left: b, g, r, v and y for the plain colours, a dot for
/// nothing, or any kind's number.
///
///     Play({.mode = ModeGame::Animals, .rows = {"b b r r", ". 8"}});
struct TestLevel {
    ModeGame mode = ModeGame::ClearAllBalls;
    std::vector<std::string> rows;
    int moves = 20;
    /// One to five, written like a row.
    std::string firstBalls = "b";
    /// Further header lines, each with its line end.
    std::string extraLines;

    std::string Text() const;
};

/// The real game scene around a level of the test's own.
class LevelTest : public GameTest {
protected:
    /// Loads the scene, as often as a test likes, and waits until the player may shoot.
    void Play(const TestLevel& level);
    /// Only loads the scene. No text is a missing file.
    void Load(std::optional<std::string> text);

    /// Lands a new ball in a free cell, as a shot that hit a neighbour would, and leaves the turn running. The
    /// launcher is not involved, and no move is spent.
    BallBase& StartLanding(BallColor color, Cell cell, bool explodeOnContact = false);
    /// The same, and runs to the end of the turn.
    void Land(BallColor color, Cell cell, bool explodeOnContact = false);
    /// Runs to the end of the shot that is under way, and checks that the field is sound.
    void FinishTurn();
    /// The lock is free, the grid and the live balls agree, and nothing floats.
    void ExpectSoundField();

    static BallManager& Grid() { return *BallManager::Instance; }
    /// `NoBall` for an empty cell.
    static BallColor At(Cell cell);
    /// In the form of `TestLevel::rows`, without trailing dots or empty rows.
    static std::vector<std::string> Rows();
    static GameStatus Status();
    std::string Goal() { return State()["goal"].AsString(); }

    /// What `Play` makes the open level, with all before it completed. It has no tutorial and few features.
    int levelNumber = 4;
};

}  // namespace glimmer::gameplay
