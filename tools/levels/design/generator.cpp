#include "tools/levels/design/generator.h"

#include "tools/levels/design/canvas.h"
#include "tools/levels/design/plan.h"

namespace glimmer::levels {
namespace {

using namespace gameplay;

struct Tuning {
    /// Balls in a hanging field at a tension of 0, and what a tension of 1 adds.
    static constexpr float Balls = 105, TenseBalls = 50;
    /// Emptying a field takes longer than reaching its goals.
    static constexpr float ClearAllShare = 0.75f;
    static constexpr int LargestCluster = 9;
    /// Until here a level has two kinds of special ball at most.
    static constexpr int LastSimpleLevel = 200;
    static constexpr float SideBoosterOdds = 0.4f;
    static constexpr int FewestToFill = 10, MostToFill = 16;
    static constexpr int FirstBalls = 2;
};

std::vector<BallColor> PickPalette(const Plan& plan, RandomStream& chance) {
    std::vector palette(PlainColors.begin(), PlainColors.end());
    chance.Shuffle(palette);
    const bool hasFifth = chance.Value() < plan.tension + (IsRoundMode(plan.mode) ? 0.4f : 0);
    if (!hasFifth) palette.pop_back();
    return palette;
}

Layout PickLayout(const Plan& plan, std::span<const HangingFamily> families, RandomStream& chance) {
    if (IsRoundMode(plan.mode)) return RoundLayout(chance);
    const float share = plan.mode == ModeGame::ClearAllBalls ? Tuning::ClearAllShare : 1;
    return HangingLayout(families, static_cast<int>((Tuning::Balls + Tuning::TenseBalls * plan.tension) * share),
                         chance);
}

/// The colours of the lowest clusters, so that a level opens with a pop.
std::vector<BallColor> OpeningBalls(const Canvas& canvas) {
    std::vector<BallColor> balls;
    const std::vector<Spot> spots = canvas.field.Spots();
    for (auto spot = spots.rbegin(); spot != spots.rend() && balls.size() < Tuning::FirstBalls; ++spot) {
        const BallColor color = canvas.field.At(*spot);
        if (canvas.IsPlain(*spot) && !std::ranges::count(balls, color) && canvas.field.Cluster(*spot).size() > 1) {
            balls.push_back(color);
        }
    }
    return balls;
}

void AddSideBoosters(Level& level, RandomStream& chance) {
    if (chance.Value() >= Tuning::SideBoosterOdds) return;
    const std::vector<Spot> spots = level.field.Spots();
    const int toFill = chance.Range(Tuning::FewestToFill, Tuning::MostToFill + 1);
    for (std::size_t booster = 0; booster < SideBoosterColors.size(); ++booster) {
        const auto balls =
            std::ranges::count(spots, SideBoosterColors[booster], [&](Spot spot) { return level.field.At(spot); });
        // Only one that the field can fill with some play left to use it in.
        if (2 * balls >= 3 * toFill && chance.Range(0, 3) > 0) level.sideBoosters[booster] = toFill;
    }
}

}  // namespace

Level Generate(int number, int variant, std::span<const HangingFamily> families) {
    const Plan plan = PlanOf(number);
    RandomStream chance(RandomStream(static_cast<std::uint64_t>(number) << 32 | static_cast<unsigned>(variant)).Bits());
    Canvas canvas{PickLayout(plan, families, chance), PickPalette(plan, chance), chance};
    canvas.Paint(Tuning::LargestCluster);
    canvas.PlaceGoals(plan.mode);
    const int mostKinds = number <= Tuning::LastSimpleLevel || canvas.IsRound() ? 2 : 3;
    canvas.Furnish(chance.Range(1, mostKinds + 1));

    Level level{.mode = plan.mode,
                .type = plan.type,
                .field = canvas.field,
                .firstBalls = OpeningBalls(canvas),
                .families = canvas.layout.families};
    AddSideBoosters(level, chance);
    return level;
}

}  // namespace glimmer::levels
