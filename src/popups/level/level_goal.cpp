/*
 * Maps a level's mode to the picture and words of its goal, and reads that mode from the level's
 * text.
 */
#include "popups/level/level_goal.h"

#include <algorithm>

#include "gameplay/level/level_text.h"
#include "platform/text/strings.h"

namespace glimmer::popups {

using gameplay::ModeGame;

const LevelGoal* LevelGoal::Find(ModeGame mode) {
    // Static, so the returned pointers stay valid for the rest of the program.
    static const LevelGoal goals[] = {
        {ModeGame::Vertical, "goals/vertical", Phrase("SAVE THE CHICKS")},
        {ModeGame::Rounded, "goals/rounded", Phrase("REACH THE WORM")},
        {ModeGame::Animals, "goals/animals", Phrase("Save the baby foxes.")},
        {ModeGame::Cage, "goals/cage", Phrase("SAVE THE TARSIER")},
        {ModeGame::Egg, "goals/egg", Phrase("PICK THE MUSHROOM.")},
        {ModeGame::GiantBall, "goals/giant_ball", Phrase("Save the baby snails.")},
        {ModeGame::Chameleon, "goals/chameleon", Phrase("Save the monkey!")},
        {ModeGame::SpiderWeb, "goals/spider_web", Phrase("Save the baby rabbits.")},
        {ModeGame::Key, "goals/key", Phrase("Collect the keys and save the baby.")},
        {ModeGame::ClearAllBalls, "goals/clear_all_balls", Phrase("Clear all bubbles")},
    };
    const auto goal = std::ranges::find(goals, mode, &LevelGoal::mode);
    return goal == std::end(goals) ? nullptr : goal;
}

ModeGame ProcessGameDataFromString(std::string_view mapText, ModeGame modeNumber) {
    constexpr std::string_view modeWord = "MODE ", centrePiece = "7";
    constexpr std::size_t centreColumn = 5;
    // An index into the non-empty lines. Each extra line in the text moves the centre down by one,
    // so two of them make it 14.
    std::size_t centreLine = 12;

    const std::vector<std::string> lines = Split(mapText, '\n', EmptyPieces::Skip);
    for (const std::string& line : lines) {
        centreLine += gameplay::IsExtraLine(line);
        if (!line.starts_with(modeWord)) continue;
        // A number that does not parse is skipped, and of several mode lines the last readable one
        // wins. An unknown number is kept, and Find then returns null for it.
        if (const auto mode = TryParse<int>(line.substr(modeWord.size()))) modeNumber = static_cast<ModeGame>(*mode);
    }
    if (modeNumber != ModeGame::Rounded || centreLine >= lines.size()) return modeNumber;
    const std::vector<std::string> cells = Split(lines[centreLine], ' ', EmptyPieces::Skip);
    // The sixth cell is the centre. If it lacks a "7", Rounded becomes Egg; a row too short to
    // have that cell leaves the mode alone.
    return centreColumn < cells.size() && !Contains(cells[centreColumn], centrePiece) ? ModeGame::Egg : modeNumber;
}

}  // namespace glimmer::popups
