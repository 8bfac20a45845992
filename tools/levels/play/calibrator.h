#pragma once

#include <unordered_map>

#include "tools/levels/design/level_book.h"
#include "tools/levels/play/playtester.h"

namespace glimmer::levels {

/// Finds a level's moves, stars and winning seed from a few games with moves to spare.
class Calibrator {
public:
    explicit Calibrator(const LevelBook& book);

    /// Tries the generator's variants in turn, until one is of a good length. Throws if none is.
    Calibration Calibrate(int number, Playtester& tester) const;
    /// Whether no earlier level has that field.
    bool IsNew(int number, const Level& level) const;

private:
    const LevelBook& book;
    std::unordered_map<std::string, int> firstWithField;
};

/// The level's recorded game played again, with the stars that it sets: none if it no longer wins.
std::optional<Calibration> Rerecord(const LevelBook& book, int number, Playtester& tester);
/// Replays the level's recorded seed. Throws unless that wins all three stars, and its win alone the first.
Outcome Verify(const LevelBook& book, int number, Playtester& tester);

}  // namespace glimmer::levels
