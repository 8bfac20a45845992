#pragma once

#include <cstdint>

#include "platform/runtime/random.h"
#include "tools/bot/sight.h"

namespace glimmer::bot {

struct Choice {
    /// Which of the launcher's balls, and so how many swaps come first.
    int ball = 0;
    /// 0 is straight up, positive to the right.
    float degrees = 0;
};

/// Plays from sight. It has its own chance, so the same seed plays the same and the game's chance is left alone.
/// `driver::Autoplay` gives it a hand.
class Bot {
public:
    /// At a `skill` of 1 it takes the best shot it sees and hits. Towards 0 it misjudges, overlooks swaps and bank
    /// shots, and its hand shakes; 0.6 is meant as a casual player.
    explicit Bot(float skill = 1, std::uint64_t seed = 0) : clumsiness(1 - Clamp01(skill)), chance(seed) {}

    Choice Choose(const Sight& sight);

private:
    /// From -1 to 1, mostly near 0.
    float Wobble() { return chance.Value() - chance.Value(); }

    float clumsiness;
    RandomStream chance;
};

}  // namespace glimmer::bot
