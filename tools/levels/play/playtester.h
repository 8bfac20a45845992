#pragma once

#include <filesystem>
#include <string>

#include "tools/driver/driver.h"

namespace glimmer::levels {

struct Outcome {
    bool isWon = false;
    /// The lowest move limit with which this very game would have been won.
    int movesNeeded = 0;
    int score = 0, stars = 0;
    /// What the level had paid when it was won, before the field fell into the pots and the moves left were flung.
    int scoreAtWin = 0;
    /// Of the game's own time.
    double seconds = 0;
};

/// A casual player in front of the real game, with no tutorial, gift or booster. The same text and seed always play
/// the same game, whatever was played before. One to a process.
class Playtester {
public:
    enum class Until { Decided, StarsCounted };

    /// The player's files go into `userFolder`, which should be new.
    explicit Playtester(const std::filesystem::path& userFolder);

    /// Throws if the game hangs or counts a fault.
    Outcome Play(const std::string& levelText, int seed, Until until);

private:
    void Open(const std::string& levelText, int seed);

    driver::Driver driver;
};

}  // namespace glimmer::levels
