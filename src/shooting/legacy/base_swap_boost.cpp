/*
 * Picks a random ball of a swappable colour from the grid and starts the swap animation on it with
 * a new colour. If no ball qualifies, nothing is started.
 */
#include "shooting/legacy/base_swap_boost.h"

#include <algorithm>

#include "gameplay/grid/ball_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"

namespace glimmer::shooting {

using gameplay::BallBase;

void BaseSwapBoost::SwapBall() {
    BallBase* target = GetTargetSwapBall();
    Log::Error("targetBall : {}", target ? target->Object().name : "");
    if (target) StartRoutine(PlaySwapAnimation(target, GetNewColor()));
}

BallBase* BaseSwapBoost::GetTargetSwapBall() const {
    std::vector<BallBase*> candidates, low;
    for (BallBase* ball : gameplay::BallManager::Instance->GetGameBalls().Balls()) {
        if (std::ranges::count(swappableColors, ball->Color) == 0) continue;
        candidates.push_back(ball);
        // Compares sizes without sign: with a limit of -8, row -9 is low and row -8 is not. Low
        // balls are preferred, and the full list serves only when there are none.
        if (std::abs(ball->Index.y) > std::abs(minIndexForBottomBalls)) low.push_back(ball);
    }
    return candidates.empty() ? nullptr : Random::Rules().Pick(low.empty() ? candidates : low);
}

Routine BaseSwapBoost::FlyToTarget(Ref<SceneObject> newBallTransform, Vec2 targetPos, float duration) {
    const Vec2 from = newBallTransform->Position();
    const double start = Time::Scaled();
    for (float elapsed = 0; elapsed < duration; elapsed = static_cast<float>(Time::Scaled() - start)) {
        newBallTransform->SetPosition(Lerp(from, targetPos, glm::smoothstep(0.0f, duration, elapsed)));
        co_await WaitFor::EndOfFrame();
    }
    // The loop stops short of the exact end, so the last position is set here. A duration of 0
    // jumps straight to it.
    newBallTransform->SetPosition(targetPos);
}

}  // namespace glimmer::shooting
