// Every kind of ball, as a choice of handlers.
#include "gameplay/balls/ball_templates.h"
#include "gameplay/balls/comparison.h"
#include "gameplay/balls/default_handlers.h"
#include "gameplay/balls/standard_explosion.h"

namespace glimmer::gameplay {
namespace {

using Rows = std::vector<BallTemplate>;

constexpr int PlainScore = 10;

void AddPlainBalls(Rows& rows) {
    for (const BallColor color : PlainColors) {
        rows.push_back({color, EnumName(color), PlainScore,
                        With<OnCompareNormalBall, OnExplodePermissionDefault, OnExplodeNormalBall, OnDropDefault>,
                        /*isSwappable=*/true});
    }
}

}  // namespace

std::vector<BallTemplate> BallTable() {
    Rows rows;
    AddPlainBalls(rows);
    return rows;
}

}  // namespace glimmer::gameplay
