#include "foundation/audio/ball_explosion_sound_controller.h"

#include "foundation/audio/audio_manager.h"

namespace glimmer::inline foundation {
namespace {

constexpr float BallExplosionMaxPitch = 1.0f;
constexpr float BallExplosionMinPitch = 0.6f;
constexpr float BallExplosionWaitTime = 0.04f;
constexpr float StartPitch = 0.95f;

/// A big match gets fewer pops than it has balls, so that the run doesn't outlast the explosion.
struct Reduction {
    int fromCount;
    int popsDropped;
};
constexpr Reduction Reductions[] = {{32, 19}, {28, 15}, {22, 11}, {16, 6}};

int PopCount(int ballCount) {
    for (const Reduction& reduction : Reductions) {
        if (ballCount >= reduction.fromCount) return ballCount - reduction.popsDropped;
    }
    return ballCount;
}

bool isRunning = false;

/// Clears the flag however the run ends: its host may go with the level.
struct RunningScope {
    RunningScope() { isRunning = true; }
    ~RunningScope() { isRunning = false; }
    RunningScope(const RunningScope&) = delete;
};

}  // namespace

Routine BallExplosionSoundController::PlaySound(int ballCount) {
    if (isRunning) co_return;
    const RunningScope running;

    const int pops = PopCount(ballCount);
    float pitch = StartPitch;
    for (int pop = 0; pop < pops; ++pop) {
        pitch += (BallExplosionMaxPitch - BallExplosionMinPitch) / static_cast<float>(pops);
        AudioManager::PlaySound(GameAudioNames::BallExplosion4, {.pitch = pitch});
        co_await WaitFor::Seconds(BallExplosionWaitTime);
    }
    co_await WaitFor::EndOfFrame();
}

}  // namespace glimmer::inline foundation
