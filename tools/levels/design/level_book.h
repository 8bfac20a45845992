#pragma once

#include <filesystem>
#include <map>

#include "tools/levels/design/layout.h"
#include "tools/levels/design/level.h"

namespace glimmer::levels {

/// What playing a level has found out: a line of assets/levels/calibration.txt.
struct Calibration {
    /// Which of the generator's fields for that level was kept.
    int variant = 0;
    int moves = 30;
    Stars stars{500, 1000, 1500};
    /// The bot wins with this one. 0 until the level has been calibrated.
    int seed = 0;
};

/// All the levels, by the numbers of plan.h. Everything throws on a file that is missing or wrong, naming it.
class LevelBook {
public:
    /// `folder` is assets/levels.
    explicit LevelBook(std::filesystem::path folder);

    Level Design(int number, int variant) const;
    Level Design(int number) const { return Design(number, CalibrationOf(number).variant); }
    /// As the game gets it.
    std::string Text(int number) const;

    Calibration CalibrationOf(int number) const;
    void SetCalibration(int number, const Calibration& calibration) { table[number] = calibration; }
    void SaveCalibrations() const;

private:
    std::filesystem::path folder;
    std::vector<HangingFamily> families;
    std::map<int, Calibration> table;
};

}  // namespace glimmer::levels
