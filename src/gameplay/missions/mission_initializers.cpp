/*
 * Picks a mission's picture and the way its target is found, by game mode. The target is either a
 * fixed number or a count over the spawned field, so a counting function gives the right result
 * only once the balls are there.
 */
#include "gameplay/missions/mission_initializers.h"

#include <algorithm>

#include "gameplay/balls/ball_base.h"
#include "gameplay/grid/cell_map.h"

namespace glimmer::gameplay {
namespace {

// The amount is a template argument because `target` is a plain function pointer and can't carry a
// value. The field is ignored.
template <int Amount>
int Always(const CellMap&) {
    return Amount;
}

// Counts the balls of the family at the moment of the call; balls that leave the field later don't
// lower a target already taken.
template <BallFamily Family>
int CountOf(const CellMap& field) {
    const auto isGoal = [](const BallBase* ball) { return Family.Contains(ball->Color); };
    return static_cast<int>(std::ranges::count_if(field.Balls(), isGoal));
}

int EveryBall(const CellMap& field) {
    return field.Count();
}

constexpr BaseInitMission InitMissionVertical{"goals/vertical", Always<6>};
constexpr BaseInitMission InitMissionRounded{"goals/rounded", Always<1>};
/// The centre ball is a mushroom anywhere but in the middle of the field.
constexpr BaseInitMission InitMissionRoundedOffCenter{"goals/egg", Always<1>};
constexpr BaseInitMission InitMissionAnimals{"goals/animals", CountOf<AnimalBalls>};
constexpr BaseInitMission InitMissionCage{"goals/cage", Always<1>};
constexpr BaseInitMission InitMissionGiantBall{"goals/giant_ball", CountOf<GiantBalls>};
constexpr BaseInitMission InitMissionChameleon{"goals/chameleon", Always<1>};
constexpr BaseInitMission InitMissionSpiderWeb{"goals/spider_web", CountOf<FixedBalls>};
constexpr BaseInitMission InitMissionKey{"goals/key", CountOf<KeyBalls>};
constexpr BaseInitMission InitMissionClearAllBalls{"goals/clear_all_balls", EveryBall};

}  // namespace

// The result refers to a constant that lives as long as the program, so callers may keep the
// reference.
const BaseInitMission& MissionInitializerOf(const LevelInfo& level) {
    switch (level.GameMode) {
        case ModeGame::Vertical: return InitMissionVertical;
        case ModeGame::Rounded:
        case ModeGame::Egg:
            // Both choices have a target of 1 and differ only in the picture. If the field is too
            // small to reach the centre cell, `At` gives `NoBall` and the second is chosen.
            return level.At(CenterCell) == BallColor::centerball ? InitMissionRounded : InitMissionRoundedOffCenter;
        case ModeGame::Animals:
        case ModeGame::Ghost: return InitMissionAnimals;
        case ModeGame::Cage: return InitMissionCage;
        case ModeGame::GiantBall: return InitMissionGiantBall;
        case ModeGame::Chameleon: return InitMissionChameleon;
        case ModeGame::SpiderWeb: return InitMissionSpiderWeb;
        case ModeGame::Key: return InitMissionKey;
        case ModeGame::ClearAllBalls: return InitMissionClearAllBalls;
    }
    // Every named mode returns above, so only a number cast to `ModeGame` from outside its members
    // gets here.
    throw std::invalid_argument(fmt::format("mode {} has no mission", level.GameMode));
}

}  // namespace glimmer::gameplay
