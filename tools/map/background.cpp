/*
 * A picture is composed in two passes: first everything is given its place, then it is painted
 * from back to front. Each thing placed is tested against those already there, so what needs the
 * most room goes first: landmarks, then patches, then trees, then small props. All chance comes
 * from one stream seeded with the position, so adding, dropping or moving a single draw changes
 * all that is drawn from it afterwards.
 */
#include "tools/map/background.h"

#include "tools/map/terrain.h"
#include "ui/scenes/map_geometry.h"

namespace glimmer::mapmaking {
namespace {

using namespace ui::map_geometry;

/// From the road's middle: room for a level button and its stars.
constexpr float RoadClearance = 84;
constexpr int TriesEach = 30;
constexpr Tint HomeRoof{0xff8a8a, 0xe8344f, 0x981f42};

/// How one layer of props is scattered.
struct Scatter {
    // An upper limit. `Place` gives up after `TriesEach` tries for each prop asked for, so a
    // crowded picture gets fewer.
    int count;
    float leastScale, mostScale;
    /// How far from the middle of the picture they stand.
    float nearest, farthest;
    /// The share of their widths that two neighbours keep apart; below 1 they overlap, as trees in a wood do.
    float spacing;
    /// Nothing may stand in front of it, and the kinds take turns.
    bool isSight = false;
};

// Good for one call of `Compose`, which adds to the lists and the drawing without clearing them.
// The road and the prop box are only referred to and must outlive it.
class Composer {
public:
    Composer(int position, const Road& road, PropBox& props)
        : position(position), land(LandscapeAt(position)), road(road), props(props), chance(~position) {}

    std::string Compose() {
        const Landscape* below = position > 0 ? &LandscapeAt(position - 1) : nullptr;
        // The lowest y at which a foot may stand; y grows downwards. Over another landscape the
        // border strip stays free, while the first picture lets props stand 40 past its cell.
        lowest = below ? CellHeight - BorderDepth : CellHeight + 40;
        if (!below)
            standing.push_back({&props.Get("cottage"), HomeRoof, road.points.front() + Vec2(0, 300), 1.5f, true});

        Place(land.landmarks, {4, 1.0f, 1.2f, 170, 420, 1, true});
        for (int i = 0; i < land.patchCount * TriesEach * 4 && std::ssize(patches) < land.patchCount; ++i) TryPatch();
        // Three quarters crowd the sides and the rest stand looser near the middle. Both divisions
        // round down: a `tallCount` of 70 asks for 52 and 17.
        Place(land.tall, {land.tallCount * 3 / 4, 0.9f, 1.3f, 420, 720, 0.56f});
        Place(land.tall, {land.tallCount / 4, 0.75f, 1.05f, 0, 460, 0.8f});
        Place(land.low, {38, 0.8f, 1.1f, 0, 620, 0.95f});
        Place(land.strewn, {90, 0.8f, 1.2f, 0, 660, 1});

        PaintGround(drawing, land, chance);
        for (const Patch& patch : patches) PaintPatch(drawing, land, patch, chance);
        if (below) PaintBorder(drawing, land, *below, chance);
        PaintRoad(drawing, road, land, below, chance);
        // A prop lower in the picture is nearer and must cover those behind it. The sort is not
        // stable, so x settles the order of equal feet.
        std::ranges::sort(standing, {}, [](const Standing& each) { return std::pair(each.foot.y, each.foot.x); });
        for (const Standing& each : standing) {
            drawing.Stamp(*each.prop, each.tint, each.foot,
                          {chance.Value() < 0.5f ? -each.scale : each.scale, each.scale});
        }
        return drawing.Finish();
    }

private:
    struct Standing {
        const Prop* prop;
        Tint tint;
        Vec2 foot;
        float scale;
        bool isSight = false;

        Vec2 Size() const { return prop->size * scale; }
        Vec2 Middle() const { return foot - Vec2(0, Size().y / 2); }
        /// Below 1, the ellipses around the two overlap.
        float Gap(const Standing& other) const {
            // Two props of 100 by 100 whose middles are 80 apart side by side give 80 * 2 / 200 =
            // 0.8: enough for a spacing of 0.56, too close for 0.95.
            return glm::length((Middle() - other.Middle()) * 2.0f / (Size() + other.Size()));
        }
    };

    Standing Make(const Kind& kind, Vec2 foot, float scale) {
        return {&props.Get(kind.prop), kind.tints.empty() ? Tint{} : chance.Pick(kind.tints), foot, scale};
    }

    bool Fits(const Standing& prop, float spacing) const {
        // Its glow must stay in the picture too.
        if (prop.foot.y - prop.Size().y * 1.15f < 24) return false;
        for (const Standing& other : standing) {
            // A sight that already stands overrides the spacing: other props keep a gap of 1 from
            // it, and a second sight 2.2. This works because sights are placed before the
            // scattered props.
            if (prop.Gap(other) < (other.isSight ? (prop.isSight ? 2.2f : 1) : spacing)) return false;
        }
        const Patch cover{prop.Middle(), prop.Size() / 2.0f};
        return std::ranges::none_of(road.points, [&](Vec2 point) { return cover.Reach(point, RoadClearance) < 1; });
    }

    void Place(const Kinds& kinds, const Scatter& scatter) {
        for (int placed = 0, tries = 0; placed < scatter.count && tries < scatter.count * TriesEach; ++tries) {
            // `placed` moves on only after a success, so a sight that does not fit is tried again
            // elsewhere before the next kind has its turn. At position 4, three kinds start with
            // the second.
            const Kind& kind = scatter.isSight ? kinds[(position + placed) % kinds.size()] : chance.Pick(kinds);
            // The sides alternate by try, not by prop placed. The braces fix the order of the two
            // draws, x before y, which keeps the picture repeatable.
            const Vec2 foot{(tries % 2 ? -1 : 1) * chance.Range(scatter.nearest, scatter.farthest),
                            chance.Range(0.0f, lowest)};
            Standing prop = Make(kind, foot, chance.Range(scatter.leastScale, scatter.mostScale));
            prop.isSight = scatter.isSight;
            // The middle is tested as well as the foot, since a prop standing just below a patch
            // would rise in front of it.
            const auto isWet = [&](const Patch& patch) {
                return patch.Reach(foot, 26 + prop.Size().x / 4) < 1 || patch.Reach(prop.Middle(), 10) < 1;
            };
            if (std::ranges::any_of(patches, isWet) || !Fits(prop, scatter.spacing)) continue;
            standing.push_back(prop);
            ++placed;
        }
    }

    void TryPatch() {
        const Vec2 radii = Vec2(1, 0.62f) * chance.Range(120.0f, 190.0f);
        const Patch patch{{chance.Range(-560.0f, 560.0f), chance.Range(radii.y + 120, lowest - radii.y - 50)}, radii};
        const auto touches = [&](const Patch& other) { return patch.Reach(other.center, other.radii.x + 40) < 1; };
        const auto floods = [&](const Standing& prop) { return patch.Reach(prop.Middle(), prop.Size().y * 0.7f) < 1; };
        const auto crosses = [&](Vec2 point) { return patch.Reach(point, RoadClearance + 20) < 1; };
        if (std::ranges::any_of(patches, touches) || std::ranges::any_of(standing, floods) ||
            std::ranges::any_of(road.points, crosses)) {
            return;
        }
        patches.push_back(patch);
        // A copy, because the landscape is shared and constant. After the shuffle each entry gets
        // one try, so the order decides which kinds win the room.
        Kinds kinds = land.onPatches;
        chance.Shuffle(kinds);
        for (const Kind& kind : kinds) {
            // The farthest corner of these ranges, 0.62 across and 0.55 down, lies at about 0.83
            // of the radii, so a foot is always inside the ellipse.
            const Vec2 foot = patch.center + radii * Vec2(chance.Range(-0.62f, 0.62f), chance.Range(-0.3f, 0.55f));
            const Standing prop = Make(kind, foot, chance.Range(0.7f, 0.9f));
            if (Fits(prop, 0.75f)) standing.push_back(prop);
        }
    }

    const int position;
    const Landscape& land;
    const Road& road;
    PropBox& props;
    RandomStream chance;
    float lowest = 0;
    std::vector<Patch> patches;
    std::vector<Standing> standing;
    Drawing drawing;
};

}  // namespace

std::string ComposeBackground(int position, const Road& road, PropBox& props) {
    return Composer(position, road, props).Compose();
}

}  // namespace glimmer::mapmaking
