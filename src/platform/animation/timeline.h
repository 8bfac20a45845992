#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/animation/tween.h"

namespace glimmer::inline platform {

/// What stands behind a `Tween`: a stretch of time with a delay, loops and callbacks. By itself it only waits.
class Timeline {
public:
    Timeline(const Tracked* owner, double length);
    virtual ~Timeline() = default;

    /// Of one loop.
    double length;
    double delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    std::optional<Curve> curve;
    bool autoKill = true, paused = false;
    /// A step of a sequence, which alone moves it.
    bool nested = false;
    Tween::Callback onStart, onStepComplete, onComplete;

    bool BelongsTo(const Tracked& target) const;
    bool IsActive() const { return !killed && owner->alive; }
    bool IsComplete() const { return complete; }
    double Duration() const;
    double Elapsed() const;

    void Advance(double seconds) { Seek(clock + seconds); }
    /// `time` includes the delay. Going back is silent, and so is a `quiet` seek.
    void Seek(double time, bool quiet = false);
    /// To before the start.
    void Rewind();
    void Complete();
    void Kill();
    /// Ends it without a callback and lets go of all that it holds. Never while one of its functions is running.
    virtual void Release();

    std::shared_ptr<Completion> Ending();

protected:
    /// Before the first `Show`, once.
    virtual void Begin() {}
    virtual void Show(double /*progress*/, int /*loop*/, bool /*quiet*/) {}
    virtual void ShowStart() { Show(0, 0, true); }

    /// Changes whenever a callback may have pulled the timeline from under the seek that called it.
    unsigned epoch = 0;

private:
    void ShowAt(double fraction, bool quiet);
    void Finish(bool quiet);
    void WakeWaiters();

    std::shared_ptr<const Life> owner;
    /// Of the object that the owner is or is on.
    std::uint64_t objectSerial;
    std::shared_ptr<Completion> ending;
    double clock = 0;
    int loop = 0;
    bool begun = false, entered = false, complete = false, killed = false;
};

class SequenceTimeline final : public Timeline {
public:
    explicit SequenceTimeline(const Tracked* owner) : Timeline(owner, 0) {}

    /// Where the step placed last starts.
    double lastStart = 0;

    void Place(double start, std::shared_ptr<Timeline> timeline);
    void Release() override;

private:
    struct Step {
        double start, end;
        std::shared_ptr<Timeline> timeline;
    };

    void Show(double progress, int loop, bool quiet) override;
    void ShowStart() override;

    /// By start, then in the order of placing.
    std::vector<Step> steps;
    double cursor = 0;
};

}  // namespace glimmer::inline platform
