/*
 * Derives a level's mode, type and tension from its number alone, so that a number gets the same
 * plan on each call. PlanOf takes the mode from ModeOf, then places the level on a wave of rising
 * tension that ends in a hard level, and WantedWinRate turns that tension into a share of wins.
 * Nothing is stored: the random streams are seeded by the block that a number falls in, so its
 * neighbours see the same deck and the same crests.
 */
#include "tools/levels/design/plan.h"

#include "platform/runtime/random.h"

namespace glimmer::levels {
namespace {

using enum ModeGame;

/// Where the waves crest in each stretch of fifty levels, give or take one. Two of the seven are very hard.
constexpr int Stretch = 50;
constexpr std::array Crests{7, 14, 22, 29, 36, 43, 50};
// Indexes into Crests, not places: waves 2 and 6 crest near 22 and at 50.
constexpr std::array VeryHardCrests{2, 6};

// Each rate must stay strictly between 0 and 1, as MovesFor takes the logarithm of winRate / (1 -
// winRate).
struct WinRates {
    static constexpr float Beginner = 0.92f, FirstHard = 0.65f, Learner = 0.7f;
    static constexpr float Relaxed = 0.72f, Tense = 0.44f, Hard = 0.32f, VeryHard = 0.22f;
    static constexpr float Reward = 0.8f;
};

/// Modes are dealt from two decks in turn. No deck holds a mode twice, so none comes three times running.
ModeGame ModeOf(int number) {
    constexpr std::array Modes{Vertical, Animals, GiantBall, SpiderWeb, Key, ClearAllBalls, Rounded, Cage, Chameleon};
    constexpr int FullDeck = Modes.size(), HangingDeck = 6, Round = FullDeck + HangingDeck;
    // Needs a number past HandMadeLevels, or the place turns negative. Level 70 has dealt 9, which
    // is just past the full deck, so it takes the first card of the short one.
    const int dealt = number - HandMadeLevels - 1, place = dealt % Round;
    const bool isFull = place < FullDeck;
    std::vector deck(Modes.begin(), Modes.begin() + (isFull ? FullDeck : HangingDeck));
    RandomStream(dealt / Round * 2 + isFull).Shuffle(deck);
    return deck[isFull ? place : place - FullDeck];
}

}  // namespace

Plan PlanOf(int number) {
    Plan plan{.mode = ModeOf(number)};
    if (number > MapLevels) {
        plan.tension = static_cast<float>((number - MapLevels - 1) % LevelsInRewardSet) / (2 * LevelsInRewardSet);
        return plan;
    }

    RandomStream chance((number - 1) / Stretch);
    const int place = (number - 1) % Stretch + 1;
    for (int wave = 0, trough = 1;; ++wave) {
        // Drawn in wave order from a fresh stream, so that all fifty levels agree on the crests.
        // The last stays at 50, which ends the loop for every place.
        const int crest = Crests[wave] + (Crests[wave] == Stretch ? 0 : chance.Range(-1, 2));
        if (place <= crest) {
            // With a crest at 7, place 4 gets 3 / 6 = 0.5.
            plan.tension = static_cast<float>(place - trough) / static_cast<float>(crest - trough);
            if (place == crest)
                plan.type = std::ranges::count(VeryHardCrests, wave) ? LevelType::VeryHard : LevelType::Hard;
            return plan;
        }
        trough = crest + 1;
    }
}

float WantedWinRate(int number, LevelType type) {
    if (number > MapLevels) return WinRates::Reward;
    if (number <= LastBeginnerLevel) return type == LevelType::Normal ? WinRates::Beginner : WinRates::FirstHard;
    if (type != LevelType::Normal) return type == LevelType::Hard ? WinRates::Hard : WinRates::VeryHard;
    if (number <= HandMadeLevels) return WinRates::Learner;
    return WinRates::Relaxed + (WinRates::Tense - WinRates::Relaxed) * PlanOf(number).tension;
}

}  // namespace glimmer::levels
