/*
 * Moves the sprite scale of each launcher ball toward its target every frame, remembering the last
 * scale per ball.
 */
#include "shooting/launcher/queue_look.h"

#include <algorithm>

#include "platform/graphics/sprite_renderer.h"
#include "platform/runtime/time.h"
#include "shooting/launcher/catapult_manager.h"

namespace glimmer::shooting {
namespace {

/// Scale per second.
constexpr float GrowthRate = 5;

}  // namespace

void QueueLook::LateUpdate() {
    std::vector<Shown> left = std::exchange(shown, {});
    const float step = GrowthRate * Time::Delta();
    for (const CatapultBallHolder& slot : CatapultManager::Instance->BallHolders) {
        if (!slot.Ball) continue;
        const bool isMain = slot.CatapultIndex == 0;
        // A ball first seen behind the main slot grows from nothing; one first seen in the main
        // slot starts at waiting size.
        float scale = isMain ? WaitingScale : 0;
        if (const auto known = std::ranges::find(left, slot.Ball, &Shown::ball); known != left.end()) {
            scale = known->scale;
            left.erase(known);
        }
        // Steps toward the target without passing it: from 0.74 with a step of 0.1, a main ball
        // goes to 0.84.
        scale = std::clamp(isMain ? 1 : WaitingScale, scale - step, scale + step);
        slot.Ball->BallSR->Object().SetLocalScale(scale);
        shown.push_back({slot.Ball, scale});
    }
    // What remains here has left the launcher, so it gets its full size back unless it no longer
    // exists.
    for (const Shown& gone : left) {
        if (gone.ball) gone.ball->BallSR->Object().SetLocalScale(1);
    }
}

}  // namespace glimmer::shooting
