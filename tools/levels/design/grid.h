#pragma once

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace glimmer::levels {

/// A cell as a designer sees it: `across` counts half cells from the middle of the field, so a mirror image is a
/// change of sign, and `row` counts down from 0. The two are both even or both odd.
struct Spot {
    static constexpr int Edge = 10;

    int across = 0, row = 0;

    constexpr Spot Mirrored() const { return {-across, row}; }
    /// Half cells from the middle, to either side.
    int Out() const { return std::abs(across); }
    constexpr int Column() const { return (across + Edge) / 2; }
    /// Clockwise from the right; the last two are above.
    constexpr std::array<Spot, 6> Around() const {
        return {{{across + 2, row},
                 {across + 1, row + 1},
                 {across - 1, row + 1},
                 {across - 2, row},
                 {across - 1, row - 1},
                 {across + 1, row - 1}}};
    }
    bool operator==(const Spot&) const = default;
};

inline int Steps(Spot from, Spot to) {
    const int down = std::abs(from.row - to.row);
    return down + std::max(0, (std::abs(from.across - to.across) - down) / 2);
}

/// The middle of a round field.
inline constexpr Spot Hub{0, 6};

/// A sixth of a turn clockwise about the hub.
constexpr Spot Turned(Spot spot) {
    const int down = spot.row - Hub.row;
    return {(spot.across - 3 * down) / 2, Hub.row + (spot.across + down) / 2};
}

/// One value for each cell. `Empty` is also what lies outside.
template <class T, T Empty>
class Grid {
public:
    static constexpr int Columns = Spot::Edge + 1;

    int Rows() const { return static_cast<int>(cells.size()) / Columns; }
    T At(Spot spot) const { return IsInside(spot) ? cells[PlaceOf(spot)] : Empty; }
    bool Has(Spot spot) const { return At(spot) != Empty; }
    /// Adds rows as needed. Spots beyond the walls or the ceiling are passed over.
    void Set(Spot spot, T value) {
        if (spot.row >= Rows() && value != Empty) cells.resize((spot.row + 1) * Columns, Empty);
        if (IsInside(spot)) cells[PlaceOf(spot)] = value;
    }

    /// The filled ones, in reading order.
    std::vector<Spot> Spots() const {
        std::vector<Spot> spots;
        for (int row = 0; row < Rows(); ++row) {
            for (Spot spot{row % 2 - Spot::Edge, row}; spot.across <= Spot::Edge; spot.across += 2) {
                if (Has(spot)) spots.push_back(spot);
            }
        }
        return spots;
    }

    int CountAround(Spot spot) const {
        return static_cast<int>(std::ranges::count_if(spot.Around(), [&](Spot near) { return Has(near); }));
    }

    /// `from`, and all that is joined to it by filled spots whose values pass `joins`.
    template <class Test>
    std::vector<Spot> Spread(std::vector<Spot> from, Test joins) const {
        std::vector<char> seen(cells.size());
        for (const Spot spot : from) seen[PlaceOf(spot)] = true;
        for (std::size_t next = 0; next < from.size(); ++next) {
            for (const Spot near : from[next].Around()) {
                if (!Has(near) || seen[PlaceOf(near)] || !joins(At(near))) continue;
                seen[PlaceOf(near)] = true;
                from.push_back(near);
            }
        }
        return from;
    }

    /// The patch of one value that a filled spot belongs to.
    std::vector<Spot> Cluster(Spot spot) const {
        return Spread({spot}, [value = At(spot)](T other) { return other == value; });
    }

    /// What would fall at once, in reading order.
    std::vector<Spot> Loose(bool isRound) const {
        std::vector<Spot> anchors = Spots();
        std::erase_if(anchors, [&](Spot spot) { return isRound ? spot != Hub : spot.row > 0; });
        Grid rest = *this;
        for (const Spot held : Spread(std::move(anchors), [](T) { return true; })) rest.Set(held, Empty);
        return rest.Spots();
    }

private:
    bool IsInside(Spot spot) const { return spot.Out() <= Spot::Edge && spot.row >= 0 && spot.row < Rows(); }
    static std::size_t PlaceOf(Spot spot) { return static_cast<std::size_t>(spot.row * Columns + spot.Column()); }

    std::vector<T> cells;
};

}  // namespace glimmer::levels
