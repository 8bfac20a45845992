/*
 * Turns short level descriptions into level files, starts the real game scene on them, and lands
 * balls without the launcher. A test calls `Play` first, then `Land`, which starts a turn and runs
 * it to its end. The field is checked the moment each such turn ends, so a test that only lands
 * balls also tests the bookkeeping of the grid.
 */
#include "tests/gameplay/level_test.h"

#include <algorithm>

#include "app/game_scene.h"
#include "foundation/preferences/static_player_pref.h"
#include "gameplay/level/in_game_manager.h"
#include "gameplay/turn/game_looper_manager.h"
#include "platform/text/strings.h"

namespace glimmer::gameplay {
namespace {

/// By value.
constexpr std::string_view Letters = ".bgrvy";

// A letter becomes its position in `Letters`, and other text, such as a kind's number, passes
// through. Short rows are filled up with empty cells: "b . 58" padded to five gives "1 0 58 0 0".
// Longer rows aren't cut.
std::string Numbers(const std::string& row, std::size_t paddedTo) {
    std::vector<std::string> cells = Split(row, ' ', EmptyPieces::Skip);
    for (std::string& cell : cells) {
        if (const std::size_t value = Letters.find(cell); value != Letters.npos) cell = std::to_string(value);
    }
    cells.resize(std::max(cells.size(), paddedTo), "0");
    return Join(cells, " ") + "\n";
}

}  // namespace

std::string TestLevel::Text() const {
    std::string text =
        fmt::format("MODE {}\nSIZE {}/{}\nLIMIT 0/{}\nCOLOR LIMIT 5\nSTARS 10/1000/2000\n{}{}", static_cast<int>(mode),
                    FieldColumns, rows.size(), moves, extraLines, Numbers(firstBalls, 1));
    // The header promises `FieldColumns` cells in each row, so rows are padded to that width.
    for (const std::string& row : rows) text += Numbers(row, FieldColumns);
    return text;
}

void LevelTest::Load(std::optional<std::string> text) {
    // The app is started once per test; later loads only replace the scene.
    if (!Drive().HasStarted()) Do("start; run 0.1");
    StaticPlayerPref::SetLastOpenedLevel(levelNumber - 1);
    StaticPlayerPref::SetOpenLevel(levelNumber);
    // The text is copied into the lambda, so it stays valid after this call returns.
    Scenes::Register(app::GameScene([text] { return text; }));
    Scenes::LoadNow("game");
    Drive().Step();
}

void LevelTest::Play(const TestLevel& level) {
    Load(level.Text());
    Do("until status Playing; until ready");
}

BallBase& LevelTest::StartLanding(BallColor color, Cell cell, bool explodeOnContact) {
    const std::vector<Cell> near = Grid().GetNearBalls(cell);
    BallBase& shot = BallManager::SpawnBallByColor(color, Layers::NewBall);
    shot.Object().SetPosition(Grid().GetFieldWorldPositionFromIndex(cell));
    shot.NotifyOnThrown();
    // With several neighbours the last one listed counts as hit, which matters for kinds that act
    // on the ball they are hit by.
    BallBase* hit = near.empty() ? nullptr : Grid().GetBallAtIndex(near.back());
    // A ball without neighbours has nothing to hit, so it is put on the grid here. In the top row
    // it must also join the balls that hold the field, or it would count as floating.
    if (!hit) Grid().SetBallOnGrid(shot, cell);
    if (cell.y == 0 && !hit) Grid().AddBallToCheckConnectionFromBalls(shot, cell);
    GameLooperManager::Instance->SetCurrentLoopData(&shot, hit, {0, 1}, explodeOnContact);
    shot.StartItsTurn();
    return shot;
}

void LevelTest::Land(BallColor color, Cell cell, bool explodeOnContact) {
    StartLanding(color, cell, explodeOnContact);
    FinishTurn();
}

void LevelTest::FinishTurn() {
    // The field is looked at in the very moment the turn ends, before a win sends it falling.
    GameLooperManager& looper = *GameLooperManager::Instance;
    if (!looper.IsShotUnderWay()) return ExpectSoundField();
    // Shared with the subscriber, which may outlive this call if the wait below gives up after 30
    // seconds.
    const auto ended = std::make_shared<bool>(false);
    looper.OnMainGameLoopEnd.SubscribeOnce(this, [this, ended] {
        *ended = true;
        ExpectSoundField();
    });
    ASSERT_TRUE(Drive().RunUntil([&] { return *ended; }, 30)) << "the turn never ended";
}

void LevelTest::ExpectSoundField() {
    EXPECT_EQ(InteractionLock::Value(), 0);
    // Nothing may be left that has lost its connection.
    EXPECT_EQ(Grid().CheckNonConnectedBalls().size(), 0u) << "balls float";
    int counted = 0;
    for (const Cell cell : Grid().GetGameBalls().Cells()) {
        BallBase* ball = Grid().GetBallAtIndex(cell);
        // Leaves the function at once, because the lines below use the ball.
        ASSERT_TRUE(ball && ball->IsUsable() && ball->Index == cell)
            << fmt::format("stale entry at {}: {}", cell, At(cell));
        // Counts the balls that take part in the colour census.
        counted += ball->OnGetReducedColor.HasSubscribers() ? 1 : 0;
    }
    // The same check from the other side: it finds live balls that the grid has lost. Balls on
    // their way out or switched off are passed over.
    for (const BallBase* ball : Grid().GetBallParent().GetAllInChildren<BallBase>()) {
        if (ball->IsDoomed() || !ball->Object().IsActive()) continue;
        EXPECT_TRUE(Grid().Holds(*ball)) << fmt::format("{} at {} is in no cell", ball->Color, ball->Index);
    }
    // Takes off the census of each listed colour. With two blues and a red on the grid, 3 - 2 - 1
    // leaves zero; any other result means that a ball was missed or counted twice.
    for (const BallColor color : BallManager::AvailableColorsList()) counted -= BallManager::BallColors().Count(color);
    EXPECT_EQ(counted, 0) << "the census is off";
}

BallColor LevelTest::At(Cell cell) {
    const BallBase* ball = Grid().GetBallAtIndex(cell);
    return ball ? ball->Color : NoBall;
}

// Rows run downwards from 0, so cell {3, -2} lands in the third line at the fourth place. Lines
// grow only as far as a ball needs, in whatever order the balls come, and gaps are filled with
// dots. A line without balls above a filled one comes out as empty text.
std::vector<std::string> LevelTest::Rows() {
    std::vector<std::vector<std::string>> cells;
    for (const BallBase* ball : Grid().GetGameBalls().Balls()) {
        const auto column = static_cast<std::size_t>(ball->Index.x), row = static_cast<std::size_t>(-ball->Index.y);
        const auto value = static_cast<std::size_t>(ball->Color);
        if (cells.size() <= row) cells.resize(row + 1);
        if (cells[row].size() <= column) cells[row].resize(column + 1, ".");
        cells[row][column] = value < Letters.size() ? std::string(1, Letters[value]) : std::to_string(value);
    }
    std::vector<std::string> rows;
    for (const auto& row : cells) rows.push_back(Join(row, " "));
    return rows;
}

GameStatus LevelTest::Status() {
    return InGameManager::Instance->GetCurrentGameState();
}

}  // namespace glimmer::gameplay
