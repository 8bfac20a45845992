#pragma once

#include <memory>
#include <vector>

#include "platform/animation/timeline.h"
#include "platform/runtime/runtime.h"

namespace glimmer::inline platform {

/// Moves every tween on, in the order in which they were made.
class TweenPlayer final : public System {
public:
    TweenPlayer() { RunIn(FramePhase::Animation); }
    ~TweenPlayer() override;

    static Tween Start(std::shared_ptr<Timeline> timeline);
    static std::vector<Tween> TweensOf(const Tracked& target);

    void Run(FramePhase phase) override;

private:
    std::vector<std::shared_ptr<Timeline>> timelines;
};

}  // namespace glimmer::inline platform
