/*
 * Colours a generated layout and sets the level's goal pieces into it. Paint turns tones into
 * palette colours and then breaks up large clusters; PlaceGoals replaces plain balls that FindSite
 * picks, so it needs a painted field. Changes away from the hub are made to a spot's twins as
 * well, which keeps the layout's symmetry. FindSite draws from the shared random stream, so adding
 * or reordering calls changes the levels that follow from it.
 */
#include "tools/levels/design/canvas.h"

namespace glimmer::levels {
namespace {

using namespace gameplay;

// The first stretch covers rows 1 to 3, the next ones rows 4 to 8, 9 to 13 and so on.
constexpr int RowsPerGoal = 5, TopGoalRows = 3;
/// A goal piece with this many neighbours has to be dug out.
constexpr int Buried = 4;

/// Every other stripe of a cluster, across its longer side.
std::vector<Spot> Stripes(std::vector<Spot> cluster, bool isRound) {
    const auto [top, bottom] = std::ranges::minmax(cluster, {}, &Spot::row);
    const auto [inner, outer] = std::ranges::minmax(cluster, {}, &Spot::Out);
    const int height = bottom.row - top.row + 1, width = outer.Out() - inner.Out() + 1;
    std::erase_if(cluster, [&](Spot spot) {
        // In a round field the rings at an even distance from the hub go, and the odd ones remain
        // as stripes.
        if (isRound) return Steps(spot, Hub) % 2 == 0;
        // Splits the longer side into thirds and keeps the middle one: of six rows, the numbers
        // are 0, 0, 1, 1, 2, 2, so the third and fourth stay. A row counts double against the
        // width, so 4 rows by 7 is split by rows. A single row one wide leaves nothing.
        return (2 * height > width ? 3 * (spot.row - top.row) / height : 3 * (spot.Out() - inner.Out()) / width) != 1;
    });
    return cluster;
}

/// The colour that those spots touch least.
BallColor RarestAround(const Canvas& canvas, const std::vector<Spot>& spots) {
    const auto touches = [&](BallColor color) {
        // Keeping the present colour would leave the cluster whole, so that colour starts at Jewel
        // instead of 0. This reads the first spot, so the list must not be empty.
        int count = canvas.field.At(spots[0]) == color ? Jewel : 0;
        for (const Spot spot : spots) {
            for (const Spot near : spot.Around()) count += canvas.field.At(near) == color;
        }
        return count;
    };
    // On a tie the colour that comes first in the palette wins.
    return std::ranges::min(canvas.palette, {}, touches);
}

// `height` is the number of the stretch, counted from 0 at the top, not a row. The default pieces
// ignore `color`.
BallColor GoalPiece(ModeGame mode, BallColor color, int height) {
    switch (mode) {
        case ModeGame::GiantBall: return InColor(Family::Snail, color);
        case ModeGame::SpiderWeb: return InColor(Family::Rabbit, color);
        case ModeGame::Key: return InColor(Family::Key, color);
        // The higher up a fox is, the more it is worth.
        default: return height == 0 ? BallColor::animalLarge : height == 1 ? BallColor::animalMed : BallColor::animal;
    }
}

}  // namespace

void Canvas::Paint(int largestCluster) {
    const std::vector<Spot> spots = layout.tones.Spots();
    // Tones beyond the palette wrap round: with four colours, tone 5 gets the second. The palette
    // must not be empty.
    for (const Spot spot : spots) field.Set(spot, palette[layout.tones.At(spot) % palette.size()]);

    Grid<bool, false> done;
    for (const Spot spot : spots) {
        if (done.Has(spot)) continue;
        const std::vector<Spot> cluster = field.Cluster(spot);
        const std::vector<Spot> stripes =
            std::ssize(cluster) > largestCluster ? Stripes(cluster, IsRound()) : std::vector<Spot>();
        // The cluster is small enough or can't be split, so all of it is finished as it is.
        if (stripes.empty()) {
            for (const Spot member : cluster) done.Set(member, true);
            continue;
        }
        // Only the stripes get marked as done. The parts on either side are measured again when
        // the loop reaches another of their balls, and split further if they are still too large.
        const BallColor color = RarestAround(*this, stripes);
        for (const Spot member : stripes) {
            for (const Spot twin : layout.Twins(member)) {
                field.Set(twin, color);
                done.Set(twin, true);
            }
        }
    }
}

std::optional<Spot> Canvas::FindSite(const std::function<bool(Spot)>& suits) {
    std::vector<Spot> sites, jewels;
    for (const Spot spot : field.Spots()) {
        // Twins next to the middle would touch each other.
        if (!IsPlain(spot) || (layout.isMirrored && spot.Out() == 1) || !suits(spot)) continue;
        // Gaps beside the spot are fine; only a neighbour that is there and isn't plain rules it
        // out.
        if (std::ranges::any_of(spot.Around(), [&](Spot near) { return field.Has(near) && !IsPlain(near); })) continue;
        (layout.tones.At(spot) == Jewel ? jewels : sites).push_back(spot);
    }
    if (sites.empty() && jewels.empty()) return std::nullopt;
    return chance.Pick(jewels.empty() ? sites : jewels);
}

void Canvas::PlaceGoals(ModeGame mode) {
    if (mode == ModeGame::Vertical || mode == ModeGame::ClearAllBalls) return;
    if (IsRound()) {
        // A round field has a single goal, at the hub, and needs no search.
        const bool isWorm = mode == ModeGame::Rounded;
        return field.Set(Hub, isWorm                   ? BallColor::centerball
                              : mode == ModeGame::Cage ? BallColor::Cage
                                                       : BallColor::Chameleon);
    }
    // Some in every stretch of rows, and some near the top, so that the whole field is played.
    for (int height = 0, first = 1; first < field.Rows() - 1; ++height) {
        // The last stretch may reach past the field, but none starts on the last row: 10 rows give
        // two stretches, 11 rows give a third from row 9.
        const int end = first + (height == 0 ? TopGoalRows : RowsPerGoal);
        const auto isInStretch = [&](Spot spot) { return spot.row >= first && spot.row < end; };
        std::optional<Spot> site =
            FindSite([&](Spot spot) { return isInStretch(spot) && field.CountAround(spot) >= Buried; });
        // With no buried ball, any plain one in the stretch will do. If there is none either, the
        // stretch goes without a goal.
        if (!site) site = FindSite(isInStretch);
        if (site) {
            for (const Spot twin : layout.Twins(*site)) {
                // Each twin is turned into the piece of its own colour, read before it is
                // replaced. A twin that is already special stays.
                if (IsPlain(twin)) field.Set(twin, GoalPiece(mode, field.At(twin), height));
            }
        }
        first = end;
    }
}

}  // namespace glimmer::levels
