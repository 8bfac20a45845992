#include "tools/bot/bot.h"

#include <limits>
#include <optional>

#include "tools/bot/flights.h"
#include "tools/bot/judge.h"

namespace glimmer::bot {
namespace {

/// The angles that are tried, to either side.
constexpr float WidestAngle = 78, AngleStep = 0.75f;
/// Small costs, so that of two equal shots the plainer is taken.
constexpr float BounceCost = 0.05f, SwapCost = 0.02f;
/// The most that a bot without skill is off by: in degrees, and as a share of a shot's worth.
constexpr float WorstShake = 4, WorstMisjudgement = 1.2f;

/// A run of angles that all land in the same spot.
struct Opening {
    Landing landing;
    float from = 0, to = 0;
};

std::vector<Opening> FindOpenings(const Sight& sight) {
    const Flights flights(sight);
    std::vector<Opening> openings;
    for (float degrees = -WidestAngle; degrees <= WidestAngle; degrees += AngleStep) {
        const Landing landing = flights.Follow(degrees);
        const bool isNew = openings.empty() || openings.back().landing.spot != landing.spot ||
                           openings.back().landing.bounces != landing.bounces;
        if (isNew) openings.push_back({landing, degrees});
        openings.back().to = degrees;
    }
    return openings;
}

}  // namespace

Choice Bot::Choose(const Sight& sight) {
    const std::vector<Opening> openings = FindOpenings(sight);
    const Judge judge(sight);
    const bool thinksOfSwapping = sight.canSwap && chance.Value() >= clumsiness / 2;
    const int mostBounces = chance.Value() >= clumsiness ? 3 : chance.Value() >= clumsiness ? 1 : 0;
    // How wide an opening must be to be hit for sure. A turning field is hard to lead.
    const float safeWidth = 2 * AngleStep + clumsiness * WorstShake + (sight.spin != 0 ? 2 * AngleStep : 0);

    Choice best;
    float bestWorth = std::numeric_limits<float>::lowest();
    for (int ball = 0; ball < std::ssize(sight.launcher) && (ball == 0 || thinksOfSwapping); ++ball) {
        std::vector<std::optional<float>> worths(sight.spots.size() + 1);
        for (const Opening& opening : openings) {
            if (opening.landing.bounces > mostBounces) continue;
            std::optional<float>& known = worths[opening.landing.spot - Spot::None];
            if (!known) {
                known = judge.Worth(sight.launcher[ball], opening.landing.spot) *
                        (1 + Wobble() * clumsiness * WorstMisjudgement);
            }
            const float odds = Clamp01((opening.to - opening.from + AngleStep) / safeWidth);
            const float worth = (*known > 0 ? *known * std::sqrt(odds) : *known) -
                                BounceCost * static_cast<float>(opening.landing.bounces) -
                                SwapCost * static_cast<float>(ball);
            if (worth <= bestWorth) continue;
            bestWorth = worth;
            best = {ball, (opening.from + opening.to) / 2};
        }
    }
    best.degrees = std::clamp(best.degrees + Wobble() * clumsiness * WorstShake, -WidestAngle, WidestAngle);
    return best;
}

}  // namespace glimmer::bot
