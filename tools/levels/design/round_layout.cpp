#include "tools/levels/design/layout.h"

namespace glimmer::levels {
namespace {

constexpr int Rings = 5, Sides = 6;

/// A cell of a round field: `step` counts along one `side` of its `ring`, from 0 at the corner.
struct Polar {
    int ring = 0, side = 0, step = 0;

    int FromCorner() const { return std::min(step, ring - step); }
};

struct RoundFamily {
    const char* name;
    bool (*has)(Polar);
    /// Every other side differs, so it repeats three times in a turn.
    bool isThreefold = false;
};

constexpr RoundFamily Families[] = {
    {"disc", [](Polar p) { return p.ring <= 4; }},
    {"star", [](Polar p) { return p.FromCorner() >= p.ring - 3; }},
    {"snowflake", [](Polar p) { return p.ring <= 2 || p.step == 0 || (p.ring == 4 && p.FromCorner() == 1); }},
    {"cartwheel", [](Polar p) { return p.ring <= 2 || p.ring == 4 || p.step == 0; }},
    {"blossom", [](Polar p) { return p.ring <= 3 || (p.ring == 4 && p.FromCorner() <= 1); }},
    {"gear", [](Polar p) { return p.ring <= 4 || p.FromCorner() == 2; }},
    {"saw", [](Polar p) { return p.ring <= 3 || p.step <= 6 - p.ring; }},
    {"halo", [](Polar p) { return p.ring <= 3 || (p.ring == 4 ? p.step == 2 : p.step != 0); }},
    {"propeller", [](Polar p) { return p.ring <= 2 || p.side % 2 == 0 || p.step == 0; }, true},
    {"shield", [](Polar p) { return p.ring <= 3 || (p.side % 2 == 0 && p.FromCorner() >= p.ring - 4); }, true},
};

/// Which sixth of the field a cell is painted with: straight wedges, wedges about the corners, or spiral arms.
int WedgeOf(Polar cell, int twist) {
    const int along = cell.side * cell.ring + cell.step;
    const int lead = twist == 0 ? 0 : twist == 1 ? cell.ring / 2 : cell.ring * (cell.ring - 1) / (twist + 1);
    return (along + lead) / cell.ring;
}

}  // namespace

std::vector<Spot> Layout::Twins(Spot spot) const {
    std::vector<Spot> twins{spot};
    if (isMirrored && spot.across != 0) twins.push_back(spot.Mirrored());
    for (int turn = 1; folds > 1 && turn < Sides; ++turn) {
        spot = Turned(spot);
        if (turn % (Sides / folds) == 0) twins.push_back(spot);
    }
    return twins;
}

Layout RoundLayout(RandomStream& chance) {
    const RoundFamily& family = chance.Pick(Families);
    Layout layout{.families = {family.name}, .folds = family.isThreefold ? 3 : chance.Range(2, 4)};
    const int wedges = Sides / layout.folds, twist = chance.Range(0, 4);

    layout.tones.Set(Hub, Jewel);
    int bandTone = 0, stride = 1;
    for (int ring = 1; ring <= Rings; ++ring) {
        // A band is one or two rings deep, and shifts its colours against the one inside it.
        if (ring == 3 || chance.Range(0, 2) == 0) {
            bandTone += chance.Range(1, 4);
            stride = chance.Range(1, 3);
        }
        Spot spot{-ring, Hub.row - ring};
        for (int along = 0; along < Sides * ring; ++along) {
            const Polar cell{ring, along / ring, along % ring};
            if (family.has(cell)) layout.tones.Set(spot, bandTone + WedgeOf(cell, twist) % wedges * stride);
            spot = spot.Around()[cell.side];
        }
    }
    return layout;
}

}  // namespace glimmer::levels
