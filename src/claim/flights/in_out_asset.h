#pragma once

#include <vector>

#include "claim/flights/in_out_name.h"
#include "platform/animation/curve.h"
#include "platform/animation/ease.h"

namespace glimmer::claim {

// clang-format off
/// `None` flies to the coin counter, and bumps nothing.
enum class AnimateTargets {
    Star, Life, BottomBar_AimBoost, BottomBar_ExtraSwitch, BottomBar_FireBall, BottomBar_ColorBall, BottomBar_FiveBall,
    BattlePassMapButton, PiggyMapButton, DailyEventTargetIcon, DailyEventRewardIcon, None, PiggyBank, BottomRightCorner,
    TopBarImage,
};

enum class InOutImage {
    Star, FireBall, ColorBall, Life, ExtraSwitch, AimBoost, Key, UnlimitedAim, UnlimitedExtraSwitch, UnlimitedLife,
    SingleStar, StarPile, PlusFiveBall, GamePlayGrape, GamePlayFox, GamePlayWorm, GamePlayTarsier, GamePlayMushroom,
    GamePlaySnail, GamePlayRabbit, GamePlayKey, GamePlayMonkey,
};
// clang-format on

enum class AnimateType { Scale, LocalMove, Move, Rotate, Fade };
enum class AnimateParticle { Trail, Spawn, Reach, None };
/// Only `Star`, `Life` and `Key` are heard.
enum class AudioEffect { Star, FireBall, ColorBall, Life, ExtraSwitch, AimBoost, Key, None };

/// One tween of a flying copy.
struct InOutSequence {
    /// Degrees by which the middle of a `Move` swings off the straight line.
    struct CurveAngle {
        float minAngle = 0, maxAngle = 0;
    };

    bool UseCurve = false;
    platform::Ease Ease = platform::Ease::Linear;
    platform::Curve Curve;
    AnimateType AnimationType = AnimateType::Scale;
    /// A scale or an opacity, set before the whole flight: the last one of its kind wins. `Enter` steps have none.
    float StartValue = 1;
    /// A scale, an opacity, degrees, or world units above the place where the copy appeared.
    float EndValue = 1;
    CurveAngle CurveAngles;
    float Duration = 0;
    AnimateParticle Particle = AnimateParticle::None;
    AudioEffect Sound = AudioEffect::None;
};

using SpawnSequence = InOutSequence;
using MoveSequence = InOutSequence;

/// A step of the arrival, with the bump that it gives the target. A `Move` bump is none.
struct EnterSequence : InOutSequence {
    AnimateType Target = AnimateType::Move;
    float AnimationTargetStartValue = 1, AnimationTargetEndValue = 1;
};

/// One kind of flight. The steps of a phase run together, and the phases in turn.
struct InOutAsset {
    InOutName Name{};
    AnimateTargets Target{};
    InOutImage Image{};
    std::vector<SpawnSequence> Spawn;
    std::vector<MoveSequence> Move;
    std::vector<EnterSequence> Enter;
};

}  // namespace glimmer::claim
