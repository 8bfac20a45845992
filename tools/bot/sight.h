#pragma once

#include <array>
#include <vector>

#include "gameplay/balls/ball_color.h"
#include "gameplay/grid/cell.h"
#include "gameplay/level/level_info.h"
#include "platform/runtime/math.h"

namespace glimmer::bot {

/// A cell on the screen, with or without a ball.
struct Spot {
    static constexpr int None = -1;

    gameplay::Cell cell;
    Vec2 position{};
    /// Places in `Sight::spots`, in the order of `gameplay::Neighbours`.
    std::array<int, 6> neighbours{};
    bool isInBorders = false;

    gameplay::BallColor kind = gameplay::NoBall;
    float radius = 0;
    /// A bit for each plain colour that pops it, by the colour's value.
    unsigned matches = 0;
    /// It holds itself, or reaches up out of sight, where it may be held.
    bool isHeld = false;

    bool HasBall() const { return kind != gameplay::NoBall; }
    bool Matches(gameplay::BallColor color) const { return (matches >> static_cast<unsigned>(color)) & 1; }
};

/// All that the bot knows: what a player sees of the level. Rows under the top bar, what clouds hide and the balls
/// still to come are not in it.
struct Sight {
    gameplay::ModeGame mode = gameplay::ModeGame::Vertical;
    std::vector<Spot> spots;
    /// The main ball first.
    std::vector<gameplay::BallColor> launcher;
    bool canSwap = false;

    Vec2 origin{};
    float shotSpeed = 0;
    /// The highest that the middle of a shot gets, and whether it stays there, bounces, or leaves the screen.
    float ceiling = 0;
    enum class Top { Sticky, Springy, Open } top = Top::Sticky;

    /// A round field turns about `pivot`, by `spin` degrees a second. That takes two looks to see, so `Look` leaves it
    /// 0.
    Vec2 pivot{};
    float spin = 0;

    /// At the level that is being played.
    static Sight Look();
};

}  // namespace glimmer::bot
