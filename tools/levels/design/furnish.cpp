// Which special balls a generated field gets, and where.
#include "tools/levels/design/canvas.h"

namespace glimmer::levels {
namespace {

using enum BallColor;

enum class Site {
    /// One ball, anywhere.
    Ball,
    /// A cluster of one colour, up to `LargestPatch` of it.
    Patch,
    /// One ball on the outline, which nothing else depends on.
    Rim,
    /// One on the outline, with room to rise.
    UnderGap,
    /// One well below the top, so that its blast doesn't end the level.
    Low,
};

/// What a ball is chosen by.
struct Choice {
    /// The colour that it replaces, and another of the level's.
    BallColor color, other;
    bool isOnTheLeft;
    /// The same for all balls of this feature in a level.
    int style;

    BallColor OneOf(std::initializer_list<BallColor> kinds) const { return kinds.begin()[style % kinds.size()]; }
};

struct Feature {
    Site site;
    /// Sites in a field of ordinary height; each has its twins besides.
    int sites;
    bool suitsRoundFields;
    BallColor (*kind)(Choice);
};

constexpr int LargestPatch = 5, LowestBlastRow = 6, OrdinaryRows = 16, Styles = 12;

constexpr Feature Features[] = {
    {Site::Low, 1, false, [](Choice c) { return c.OneOf({Bomb2, Bomb2, Bomb3}); }},
    {Site::Low, 1, false, [](Choice) { return light; }},
    {Site::Low, 2, false, [](Choice) { return ivy; }},
    {Site::Low, 2, false,
     [](Choice c) { return c.isOnTheLeft ? c.OneOf({rline, urline, drline}) : c.OneOf({lline, ulline, dlline}); }},
    {Site::Ball, 1, true, [](Choice c) { return c.OneOf({extra1Ball, extra2Ball, extra3Ball}); }},
    {Site::Rim, 2, true, [](Choice c) { return c.OneOf({detract1Ball, detract2Ball, detract3Ball}); }},
    {Site::Patch, 3, true, [](Choice) { return cloud; }},
    {Site::Patch, 2, true, [](Choice) { return ice; }},
    {Site::Ball, 3, true, [](Choice c) { return c.OneOf({wood, wood2}); }},
    {Site::Patch, 2, true, [](Choice) { return random; }},
    {Site::Patch, 2, true, [](Choice c) { return InColor(Family::Jaws, c.color); }},
    {Site::Ball, 3, true, [](Choice c) { return InColor(Family::Mirror, c.color); }},
    {Site::Ball, 4, true, [](Choice c) { return InColor(Family::Chameleon, c.color); }},
    {Site::Ball, 4, true, [](Choice c) { return YinYang(c.color, c.other); }},
    {Site::Patch, 2, true, [](Choice c) { return TwoColor(c.color, c.other); }},
    {Site::Rim, 2, true, [](Choice) { return black_hole; }},
    {Site::Ball, 3, true, [](Choice) { return unbreakable; }},
    {Site::Ball, 2, true, [](Choice) { return Resin; }},
    {Site::Rim, 2, false,
     [](Choice c) {
         const BallColor leaning = c.isOnTheLeft ? mushroomObstacleRight : mushroomObstacleLeft;
         return c.OneOf({leaning, leaning, mushroomObstacleVertical, mushroomObstacleHorizontal});
     }},
    {Site::UnderGap, 1, false, [](Choice) { return ghost; }},
};

/// Whether a ball's neighbours form one arc, so that they hold together without it.
bool IsOnRim(const Field& field, Spot spot) {
    const auto around = spot.Around();
    int arcs = 0;
    for (std::size_t i = 0; i < around.size(); ++i)
        arcs += field.Has(around[i]) && !field.Has(around[(i + 1) % around.size()]);
    return arcs == 1;
}

bool Suits(const Canvas& canvas, Site site, Spot spot) {
    // Near the anchors everything stays plain, so that all the rest can be dropped.
    if (canvas.IsRound() ? Steps(spot, Hub) < 3 : spot.row < 3) return false;
    switch (site) {
        case Site::Rim: return IsOnRim(canvas.field, spot);
        case Site::UnderGap:
            return IsOnRim(canvas.field, spot) && !canvas.field.Has(spot.Around()[4]) && spot.across <= 0;
        case Site::Low: return spot.row >= LowestBlastRow;
        case Site::Ball: return canvas.field.CountAround(spot) >= 3;
        case Site::Patch: return canvas.field.Cluster(spot).size() >= 3;
    }
    return false;
}

void Place(Canvas& canvas, const Feature& feature) {
    const int style = canvas.chance.Range(0, Styles), colors = static_cast<int>(canvas.palette.size());
    const int sites = canvas.IsRound()
                          ? (feature.site == Site::Ball ? 2 : 1)
                          : std::max(1, (feature.sites * canvas.field.Rows() + OrdinaryRows / 2) / OrdinaryRows);
    for (int placed = 0; placed < sites; ++placed) {
        const std::optional<Spot> site = canvas.FindSite([&](Spot spot) { return Suits(canvas, feature.site, spot); });
        if (!site) return;
        std::vector<Spot> spots = feature.site == Site::Patch ? canvas.field.Cluster(*site) : std::vector{*site};
        std::erase_if(spots, [&](Spot spot) { return !Suits(canvas, feature.site, spot); });
        if (spots.size() > LargestPatch) spots.resize(LargestPatch);

        const BallColor color = canvas.field.At(*site);
        const auto place = std::ranges::find(canvas.palette, color) - canvas.palette.begin();
        const BallColor other = canvas.palette[(place + 1 + style % (colors - 1)) % colors];
        for (const Spot spot : spots) {
            for (const Spot twin : canvas.layout.Twins(spot)) {
                if (canvas.IsPlain(twin)) canvas.field.Set(twin, feature.kind({color, other, twin.across < 0, style}));
            }
        }
    }
}

}  // namespace

void Canvas::Furnish(int kinds) {
    std::vector<const Feature*> features;
    for (const Feature& feature : Features) {
        if (feature.suitsRoundFields || !IsRound()) features.push_back(&feature);
    }
    chance.Shuffle(features);
    for (int kind = 0; kind < kinds; ++kind) Place(*this, *features[kind]);
}

}  // namespace glimmer::levels
