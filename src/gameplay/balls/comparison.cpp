/*
 * Tells which colour a ball counts as. The base class hooks each compare handler to its ball's
 * events while enabled, so callers ask the ball and the handler answers.
 */
#include "gameplay/balls/comparison.h"

#include "gameplay/balls/type_changers.h"
#include "platform/runtime/random.h"

namespace glimmer::gameplay {
namespace {

struct ColorOrder {
    BallFamily family;
    std::array<BallColor, 5> colors;
};

using enum BallColor;

constexpr ColorOrder ColorOrders[] = {
    {GiantBalls, {blue, red, green, yellow, violet}},
    {FixedBalls, {blue, green, violet, red, yellow}},
    {KeyBalls, {blue, green, violet, red, yellow}},
    {EatBalls, {blue, green, violet, red, yellow}},
    {NewChameleonBalls, PlainColors},
};

}  // namespace

void BallOnCompareBase::OnEnable() {
    Ball().OnCompareWithBall.Subscribe(this, &BallOnCompareBase::AreBallColorsMatch);
    Ball().OnGetReducedColor.Subscribe(this, &BallOnCompareBase::GetReducedColor);
}

void BallOnCompareBase::OnDisable() {
    Ball().OnCompareWithBall.Unsubscribe(this);
    Ball().OnGetReducedColor.Unsubscribe(this);
}

// A member's distance from the first of its family picks the colour: the second giant ball is red,
// the second fixed ball green. A sixth member would make at() throw.
BallColor PlainColorOf(BallColor member) {
    for (const auto& [family, colors] : ColorOrders) {
        if (family.Contains(member)) return colors.at(static_cast<int>(member) - static_cast<int>(family.first));
    }
    return undefined;
}

BallColor OnCompareMirrorBall::GetReducedColor() {
    return Object().Require<ChangeMirrorBallType>().currentMirrorBallColor;
}

// Two calls may give different colours, so matching uses both colours instead.
BallColor OnCompareYingYangBall::GetReducedColor() {
    return Random::Rules().Pick(ballReducedColors);
}

// Reads both yin-yang colours directly, since GetReducedColor would pick just one.
std::vector<BallColor> ReportedColors(BallBase& ball) {
    const auto* yinYang = ball.Object().Get<OnCompareYingYangBall>();
    if (!yinYang) return {ball.GetReducedColor()};
    return {yinYang->GetReducedColors().begin(), yinYang->GetReducedColors().end()};
}

}  // namespace glimmer::gameplay
