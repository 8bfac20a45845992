#pragma once

#include <array>

#include "gameplay/balls/ball_handlers.h"

// What colour a ball counts as, and what it matches. A ball without one of these matches nothing.
namespace glimmer::gameplay {

class BallOnCompareBase : public BallHandler {
public:
    virtual BallColor GetReducedColor() = 0;
    virtual bool AreBallColorsMatch(BallColor color) { return GetReducedColor() == color; }

    void OnEnable() override;
    void OnDisable() override;
};

class OnCompareNormalBall : public BallOnCompareBase {
public:
    BallColor GetReducedColor() override { return Ball().Color; }
};

/// The plain colour of a giant, fixed, key, eat or changing chameleon ball; `undefined` for any other kind.
BallColor PlainColorOf(BallColor member);

/// For a family with one member of each plain colour.
template <BallFamily Family>
class OnCompareFamilyBall : public BallOnCompareBase {
public:
    BallColor GetReducedColor() override {
        return Family.Contains(Ball().Color) ? PlainColorOf(Ball().Color) : BallColor::undefined;
    }
};

using OnCompareGiantBall = OnCompareFamilyBall<GiantBalls>;
using OnCompareFixedBall = OnCompareFamilyBall<FixedBalls>;
using OnCompareKeyBall = OnCompareFamilyBall<KeyBalls>;
using OnCompareEatBall = OnCompareFamilyBall<EatBalls>;
using OnCompareChameleonBallNew = OnCompareFamilyBall<NewChameleonBalls>;

/// Joins every match that reaches it. Needs a `ChangeMirrorBallType`.
class OnCompareMirrorBall : public BallOnCompareBase {
public:
    BallColor GetReducedColor() override;
    bool AreBallColorsMatch(BallColor) override { return true; }
};

/// Counts as its shell until that is gone.
class OnCompareTwoColorBall : public BallOnCompareBase {
public:
    OnCompareTwoColorBall(BallColor shell, BallColor core) : reducedColors{shell, core} {}

    std::array<BallColor, 2> reducedColors;
    std::size_t CurrentColorIndex = 0;

    BallColor GetReducedColor() override {
        return CurrentColorIndex < reducedColors.size() ? reducedColors[CurrentColorIndex] : NoBall;
    }
};

/// Matches either of its colours, and counts as one of them by chance.
class OnCompareYingYangBall : public BallOnCompareBase {
public:
    OnCompareYingYangBall(BallColor first, BallColor second) : ballReducedColors{first, second} {}

    const std::array<BallColor, 2>& GetReducedColors() const { return ballReducedColors; }
    BallColor GetReducedColor() override;
    bool AreBallColorsMatch(BallColor color) override {
        return color == ballReducedColors[0] || color == ballReducedColors[1];
    }

private:
    std::array<BallColor, 2> ballReducedColors;
};

/// The colours that a ball pays into the side boosters: both of a yin-yang ball's, otherwise its reduced colour.
std::vector<BallColor> ReportedColors(BallBase& ball);

}  // namespace glimmer::gameplay
