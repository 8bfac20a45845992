#pragma once

#include "platform/runtime/component.h"

namespace glimmer::inline platform {
class Label;
}

namespace glimmer::ui {

/// Keeps its object's label up to date. The object's name says with what: "Moves", "Score" or "Scores", "TextInfo" (the
/// reward map's progress), "Level", "Gems", "Gems1" or "BoostGems" (the coins as a sentence), "5BallsBoost",
/// "ColorBallBoost" or "FireBallBoost".
class Counter final : public Component {
public:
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
