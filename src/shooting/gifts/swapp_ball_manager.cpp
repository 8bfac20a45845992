/*
 * Sorts the field's replaceable balls into bands when the field is set, then hands them out one at
 * a time. Hanging fields get five bands by row, round ones a single band without the balls next to
 * the centre piece. Each band is shuffled by itself, and `GetSwappableBall` empties one before it
 * turns to the next, so chance rules within a band but not between them. Balls that join the field
 * later aren't in the bands until it is set again.
 */
#include "shooting/gifts/swapp_ball_manager.h"

#include "foundation/util/list_extensions.h"
#include "gameplay/grid/ball_manager.h"
#include "gameplay/level/level_initializer.h"

namespace glimmer::shooting {
namespace {

using namespace gameplay;
using Band = std::vector<Ref<BallBase>>;

/// Rows count down from 0. The two at the top are never used, and the next three only as a last resort, one by one.
constexpr int HighestRow = -2, HighestCommonRow = -5;
constexpr int RowsInSight = 9;

std::vector<Band> HangingBands(Cell lowest, const CellMap& field) {
    std::vector<Band> bands(2 + HighestRow - HighestCommonRow);
    for (BallBase* ball : field.Balls()) {
        const int row = ball->Index.y;
        if (!ball->isSwappable || row > HighestRow) continue;
        // With the lowest row at -20, rows -20 to -12 go to band 0 and -11 to -5 to band 1; rows
        // -4, -3 and -2 get bands 2, 3 and 4. These upper rows are tested first, so that in a
        // short field they don't count as in sight.
        const int band = row > HighestCommonRow ? 1 + row - HighestCommonRow : row < lowest.y + RowsInSight ? 0 : 1;
        bands[band].emplace_back(ball);
    }
    return bands;
}

/// All but the balls that hold the centre piece.
Band RoundBand(BallColor centerColor, const CellMap& field) {
    const std::vector<BallBase*> balls = field.Balls();
    const auto center = std::ranges::find(balls, centerColor, &BallBase::Color);
    // Without a centre piece no ball is offered for replacement.
    if (center == balls.end()) return {};
    const std::vector<Cell> nearby = BallManager::Instance->GetNearBalls((*center)->Index);
    Band band;
    for (BallBase* ball : balls) {
        if (ball->isSwappable && std::ranges::count(nearby, ball->Index) == 0) band.emplace_back(ball);
    }
    return band;
}

}  // namespace

void SwappBallManager::OnCreate() {
    if (ClaimSlot(Instance)) BallManager::OnGamefieldSet.Subscribe(this, &SwappBallManager::OnGamefieldSet);
}

void SwappBallManager::OnGamefieldSet(Cell lowest, const CellMap& field) {
    const ModeGame mode = LevelInitializer::Instance->levelInfo.GameMode;
    bands = IsRoundMode(mode) ? std::vector<Band>{RoundBand(GetCenterBallColorByGameMode(mode), field)}
                              : HangingBands(lowest, field);
    for (Band& band : bands) ListExtensions::Shuffle(band, [](int min, int max) { return Random::Range(min, max); });
}

bool SwappBallManager::IsThereAnySwappableBall() const {
    return !std::ranges::all_of(bands, &Band::empty);
}

BallBase* SwappBallManager::GetSwappableBall() {
    for (Band& band : bands) {
        while (!band.empty()) {
            BallBase* ball = band.back().Get();
            band.pop_back();
            // A reference is null once its ball is gone; such entries are dropped and the search
            // goes on.
            if (ball) return ball;
        }
    }
    return nullptr;
}

BallColor SwappBallManager::GetCenterBallColorByGameMode(ModeGame mode) {
    if (mode == ModeGame::Cage) return BallColor::Cage;
    return mode == ModeGame::Chameleon ? BallColor::Chameleon : BallColor::centerball;
}

}  // namespace glimmer::shooting
