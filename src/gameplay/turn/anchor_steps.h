/*
 * Declares the steps that choose the anchors. The base class does the gathering and a subclass
 * answers one question, whether a ball is an anchor: by its row, or by its kind.
 */
#pragma once

#include "gameplay/balls/ball_color.h"
#include "gameplay/turn/tick_base.h"

// What holds the field up. One of these runs once, among a mode's first-time actions.
namespace glimmer::gameplay {

class BallBase;

class AnchorTick : public InstantTick {
    // Final, so that subclasses can vary the choice but not the way the cells are handed over.
    void Run() final;
    virtual bool IsAnchor(const BallBase& ball) const = 0;
};

class TickSetCheckFromBallsTop : public AnchorTick {
    bool IsAnchor(const BallBase& ball) const override;
};

class AnchorByKindTick : public AnchorTick {
protected:
    explicit AnchorByKindTick(BallFamily kinds) : kinds(kinds) {}

private:
    bool IsAnchor(const BallBase& ball) const final;

    BallFamily kinds;
};

// With one argument `Last` equals `First`, and the family is a single kind. `FixedBalls` and
// `KeyBalls` pass both of their ends instead.
template <BallColor First, BallColor Last = First>
class TickSetCheckFromBalls : public AnchorByKindTick {
public:
    TickSetCheckFromBalls() : AnchorByKindTick({First, Last}) {}
};

using TickSetCheckFromBallsRounded = TickSetCheckFromBalls<BallColor::centerball>;
using TickSetCheckFromBallsCage = TickSetCheckFromBalls<BallColor::Cage>;
using TickSetCheckFromBallsChameleon = TickSetCheckFromBalls<BallColor::Chameleon>;
using TickSetCheckFromBallsFixed = TickSetCheckFromBalls<FixedBalls.first, FixedBalls.last>;
using TickSetCheckFromBallsKey = TickSetCheckFromBalls<KeyBalls.first, KeyBalls.last>;

}  // namespace glimmer::gameplay
