/*
 * Scores a landing by the balls it would take off the field. The constructor gives each spot a
 * prize, higher near the mode's goals. `Worth` then marks in `gone` what the neighbours set off
 * and what the shot itself pops or blasts, and `WorthOfRemoving` adds up the prizes of those balls
 * and of the ones left hanging from nothing. If nothing is marked, `WorthOfStaying` rates the shot
 * as a ball that remains. Marks, prizes and `sight.spots` share one index, and the sight is held
 * by reference, so it must outlive the judge unchanged.
 */
#include "tools/bot/judge.h"

#include <algorithm>

#include "gameplay/grid/field_layout.h"

namespace glimmer::bot {
namespace {

using namespace gameplay;
using enum BallColor;

// The weights are in plain balls: away from any goal, a ball's prize is about 1.
struct Taste {
    static constexpr float Goal = 25;
    /// For a ball beside a goal; it falls off with the square of the distance.
    static constexpr float NearGoal = 6;
    /// A move gained or lost, and a cloud or a layer of wood taken off.
    static constexpr float Move = 3, Uncover = 1;
    /// Shares of a neighbour's prize, for a shot that stays: making a pair of it, or standing in its way.
    static constexpr float Pairing = 0.45f, Blocking = 0.12f;
    /// A shot that stays is one more ball to clear; one that is lost is not.
    static constexpr float Clutter = -0.6f, Lost = -0.7f;
};

// Without the shot itself, so three together pop.
constexpr std::size_t PartnersForAPop = 2;
constexpr float BoosterRings = 2;

float RingsOf(BallColor kind) {
    return kind == Bomb ? 1 : kind == Bomb2 ? 2 : kind == Bomb3 ? 3 : 0;
}

/// Which of a spot's neighbours a line ball clears towards.
std::vector<int> LinesOf(BallColor kind) {
    // The numbers index `Spot::neighbours`, so they depend on the order in which
    // `gameplay::Neighbours` lists the cells.
    switch (kind) {
        case light: return {0, 1};
        case lline: return {0};
        case rline: return {1};
        case dlline: return {2};
        case drline: return {3};
        case ulline: return {4};
        case urline: return {5};
        default: return {};
    }
}

int MovesGivenBy(BallColor kind) {
    switch (kind) {
        case extra1Ball: return 1;
        case extra2Ball: return 2;
        case extra3Ball: return 3;
        case detract1Ball: return -1;
        case detract2Ball: return -2;
        case detract3Ball: return -3;
        default: return 0;
    }
}

}  // namespace

Judge::Judge(const Sight& sight) : sight(sight) {
    // All goals are gathered first, because each prize depends on the nearest of them.
    std::vector<Vec2> goals;
    for (const Spot& spot : sight.spots) {
        if (IsGoal(spot)) goals.push_back(spot.position);
    }
    for (const Spot& spot : sight.spots) {
        float nearness = 0;
        for (const Vec2& goal : goals) {
            // Held at 1 or more, so nearness doesn't pass 1. A ball one cell from a goal gets 1 +
            // 6 = 7, one two cells away 1 + 6 / 4 = 2.5.
            const float cells = std::max(glm::distance(goal, spot.position) / FieldLayout::BallDiameter, 1.0f);
            nearness = std::max(nearness, 1 / (cells * cells));
        }
        prizes.push_back(IsGoal(spot) ? Taste::Goal : 1 + Taste::NearGoal * nearness);
    }
}

bool Judge::IsGoal(const Spot& spot) const {
    switch (sight.mode) {
        // When the view no longer reaches row 0 there are no goals, and all prizes are 1.
        case ModeGame::Vertical: return spot.HasBall() && spot.cell.y == 0;
        case ModeGame::Rounded:
        case ModeGame::Egg: return spot.kind == centerball;
        case ModeGame::Animals:
        case ModeGame::Ghost: return AnimalBalls.Contains(spot.kind);
        case ModeGame::Cage: return spot.kind == Cage;
        case ModeGame::Chameleon: return spot.kind == Chameleon;
        case ModeGame::GiantBall: return GiantBalls.Contains(spot.kind);
        case ModeGame::SpiderWeb: return FixedBalls.Contains(spot.kind);
        case ModeGame::Key: return KeyBalls.Contains(spot.kind);
        case ModeGame::ClearAllBalls: break;
    }
    return false;
}

float Judge::Worth(BallColor shot, int spot) const {
    if (spot == Spot::None) return Taste::Lost;
    Marks gone(sight.spots.size());
    float touches = 0;
    for (const int near : sight.spots[spot].neighbours) {
        if (!HasBall(near)) continue;
        const BallColor kind = sight.spots[near].kind;
        // One such neighbour decides the matter, whatever else the shot would touch.
        if (kind == black_hole) return Taste::Lost;
        // Counted for a touch alone, whether or not the neighbour goes: an `extra2Ball` adds 3 * 2
        // = 6.
        touches += Taste::Move * static_cast<float>(MovesGivenBy(kind)) +
                   (kind == cloud || kind == wood2 ? Taste::Uncover : 0);
        SetOff(near, gone);
    }

    bool stays = false;
    // Any shot that isn't a plain colour is rated as the same blast of two rings.
    if (!PlainBalls.Contains(shot)) {
        Blast(spot, BoosterRings, gone);
    } else if (const std::vector<int> group = Group(shot, spot); group.size() >= PartnersForAPop) {
        for (const int place : group) gone[place] = true;
    } else {
        stays = true;
    }
    // Reached by a plain shot without enough partners, and by a booster with no ball in range.
    if (std::ranges::count(gone, true) == 0) return touches + WorthOfStaying(shot, spot);
    // A plain shot that stays can hold up other balls, even while its neighbours go off, so its
    // spot is passed on as a support.
    return touches + WorthOfRemoving(gone, stays ? spot : Spot::None);
}

std::vector<int> Judge::Group(BallColor color, int spot) const {
    std::vector<int> group{spot};
    // Goes by index, since `group` grows during the loop and iterators could become invalid. The
    // search below keeps a ball from being added twice, which also ends the loop.
    for (std::size_t next = 0; next < group.size(); ++next) {
        for (const int near : sight.spots[group[next]].neighbours) {
            if (!HasBall(near) || !sight.spots[near].Matches(color)) continue;
            if (std::ranges::find(group, near) == group.end()) group.push_back(near);
        }
    }
    // The shot's own spot was only the seed; the caller counts partners.
    group.erase(group.begin());
    return group;
}

void Judge::Blast(int center, float cells, Marks& gone) const {
    // The extra 0.1 lets balls exactly on the ring count in spite of rounding: two rings reach 2.1
    // diameters.
    const float reach = (cells + 0.1f) * FieldLayout::BallDiameter;
    for (int place = 0; place < std::ssize(sight.spots); ++place) {
        const Spot& spot = sight.spots[place];
        // Balls are only marked, so a bomb caught in the blast doesn't set off its own.
        if (spot.HasBall() && glm::distance(spot.position, sight.spots[center].position) < reach) gone[place] = true;
    }
}

void Judge::SetOff(int place, Marks& gone) const {
    const BallColor kind = sight.spots[place].kind;
    if (const float rings = RingsOf(kind); rings > 0) Blast(place, rings, gone);
    if (kind == ice || kind == wood) gone[place] = true;
    if (kind == ivy) {
        // One row up is `FieldColumns` places back, so this climbs the column to the top of the
        // view.
        for (int at = place; at >= 0; at -= FieldColumns) gone[at] = HasBall(at);
    }
    for (const int side : LinesOf(kind)) {
        // Runs on over gaps to the edge of the view. Only places with a ball are ever marked, so
        // writing false at a gap clears nothing.
        for (int at = place; at != Spot::None; at = sight.spots[at].neighbours[side]) gone[at] = HasBall(at);
    }
}

float Judge::WorthOfRemoving(const Marks& gone, int shotLeftAt) const {
    Marks hangs(gone.size());
    std::vector<int> open;
    // Refuses places already visited, gone or empty, apart from the spot of the shot that stays.
    const auto hang = [&](int place) {
        if (place == Spot::None || hangs[place] || gone[place] || (!HasBall(place) && place != shotLeftAt)) return;
        hangs[place] = true;
        open.push_back(place);
    };
    for (int place = 0; place < std::ssize(gone); ++place) {
        if (sight.spots[place].isHeld) hang(place);
    }
    // Spreads from the held balls through their neighbours; what it doesn't reach falls.
    for (std::size_t next = 0; next < open.size(); ++next) {
        for (const int near : sight.spots[open[next]].neighbours) hang(near);
    }

    float worth = 0;
    for (int place = 0; place < std::ssize(gone); ++place) {
        // Marked balls never hang, so this counts both popped and falling ones: two partners and
        // four that fall, at 1 each, give 6.
        if (HasBall(place) && !hangs[place]) worth += prizes[place];
    }
    return worth;
}

float Judge::WorthOfStaying(BallColor shot, int spot) const {
    float worth = Taste::Clutter;
    for (const int near : sight.spots[spot].neighbours) {
        if (!HasBall(near)) continue;
        // Beside one matching and one other ball, both with a prize of 1, the sum is -0.6 + 0.45 -
        // 0.12 = -0.27, still better than a lost shot at -0.7.
        worth += prizes[near] * (sight.spots[near].Matches(shot) ? Taste::Pairing : -Taste::Blocking);
    }
    return worth;
}

}  // namespace glimmer::bot
