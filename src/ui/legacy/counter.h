#pragma once

#include <functional>

#include "platform/runtime/component.h"

namespace glimmer::inline platform {
class Label;
}

namespace glimmer::ui {

enum class CountedBooster { FiveBalls, ColorBall, FireBall };

/// What the counters show, read from the wallet and the level above; the app fills it in.
struct CounterLinks {
    std::function<bool()> hasWallet = [] { return false; };
    std::function<int()> gems = [] { return 0; };
    std::function<int(CountedBooster booster)> boosterCount = [](CountedBooster) { return 0; };
    std::function<int()> score = [] { return 0; };
    std::function<int()> remainingMoves = [] { return 0; };
    std::function<bool()> isLevelPlaying = [] { return false; };
};

/// Keeps its object's label up to date. The object's name says with what: "Moves", "Score" or "Scores", "TextInfo" (the
/// reward map's progress), "Level", "Gems", "Gems1" or "BoostGems" (the coins as a sentence), "5BallsBoost",
/// "ColorBallBoost" or "FireBallBoost".
class Counter final : public Component {
public:
    static inline CounterLinks Links;

    /// Leaves a "Gems" label alone between calls of `UpdateCount`, for a reward flight to count it up.
    bool genericCount = false;

    void UpdateCount();

    void OnEnable() override;
    void Update() override;

private:
    void ShowMoves();
    void ShowCoinSentence();

    Ref<Label> label;
};

}  // namespace glimmer::ui
