#pragma once

#include <vector>

#include "tools/levels/design/level_book.h"

/// The commands that play. Each prints its failures and a summary, and says whether all went well.
namespace glimmer::levels {

struct Run {
    std::vector<int> levels;
    int workers = 1;
};

bool VerifyLevels(const LevelBook& book, const Run& run);
/// Saves the table as it goes. With `onlyFailing`, a level whose replay still wins is left alone.
bool CalibrateLevels(LevelBook& book, const Run& run, bool onlyFailing);
/// Plays each level with seeds that calibration never saw, and prints win rates and stars by band.
bool SurveyLevels(const LevelBook& book, const Run& run, int tries);

}  // namespace glimmer::levels
