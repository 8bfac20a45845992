/*
 * Keeps the running timelines, moves them on by the frame's time and drops those that have ended.
 * `Start` registers a timeline, `Run` advances it and then clears the list, and a timeline that
 * throws is reported and killed without stopping the others.
 */
#include "platform/animation/tween_player.h"

#include "platform/runtime/faults.h"
#include "platform/runtime/time.h"

namespace glimmer::inline platform {

TweenPlayer::~TweenPlayer() {
    // A callback that holds its own tween's handle would keep both alive.
    for (const auto& timeline : std::exchange(timelines, {})) timeline->Release();
}

Tween TweenPlayer::Start(std::shared_ptr<Timeline> timeline) {
    Runtime::Get<TweenPlayer>().timelines.push_back(timeline);
    return Tween(std::move(timeline));
}

std::vector<Tween> TweenPlayer::TweensOf(const Tracked& target) {
    std::vector<Tween> found;
    // Without a player there are no tweens, and the list is empty.
    if (const TweenPlayer* player = Runtime::Find<TweenPlayer>()) {
        for (const auto& timeline : player->timelines) {
            if (timeline->BelongsTo(target) && !timeline->nested) found.push_back(Tween(timeline));
        }
    }
    return found;
}

void TweenPlayer::Run(FramePhase) {
    // Tweens that callbacks make wait for the next frame.
    for (std::size_t i = 0, count = timelines.size(); i < count; ++i) {
        // Refers to the timeline and not to its slot, as a callback that starts a tween may make
        // the vector reallocate.
        Timeline& timeline = *timelines[i];
        const float seconds = Time::Delta();
        if (timeline.nested || timeline.paused || timeline.IsComplete() || seconds <= 0) continue;
        try {
            timeline.Advance(seconds);
        } catch (...) {
            Faults::Report("a tween", std::current_exception());
            timeline.Kill();
        }
    }

    // Released only after the erase, since letting go of callbacks can run destructors that reach
    // `timelines`. Nested steps leave the list unreleased, as their sequence plays them.
    std::vector<std::shared_ptr<Timeline>> ended;
    std::erase_if(timelines, [&](const auto& timeline) {
        if (timeline->nested) return true;
        if (!timeline->IsActive()) ended.push_back(timeline);
        return !timeline->IsActive();
    });
    for (const auto& timeline : ended) timeline->Release();
}

}  // namespace glimmer::inline platform
