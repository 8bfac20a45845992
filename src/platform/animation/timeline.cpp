/*
 * Moves tweens along a clock and reports their loops and their end. Seek turns a time into a loop
 * and a fraction, ShowAt bends the fraction by yoyo and ease and hands it to Show, which
 * SequenceTimeline implements by seeking its steps. Callbacks may seek, rewind or kill the very
 * timeline that calls them. Each of these raises `epoch` on an active timeline, and Seek stops
 * once it differs from its own.
 */
#include "platform/animation/timeline.h"

#include <algorithm>
#include <limits>
#include <ranges>
#include <stdexcept>

#include "platform/runtime/component.h"
#include "platform/runtime/event.h"

namespace glimmer::inline platform {
namespace {

/// Frames don't add up exactly, and half a second should not take 31 of them.
constexpr double Tolerance = 1e-6;

/// By value, for a callback may replace itself.
void Call(Tween::Callback callback) {
    if (callback) Faults::Contain("a tween's callback", callback);
}

}  // namespace

Timeline::Timeline(const Tracked* tracked, double length)
    : length(std::max(length, 0.0)), owner((tracked ? tracked : Forever())->Lifetime()), objectSerial(owner->serial) {
    const auto* component = dynamic_cast<const Component*>(tracked);
    // A component's tween also carries the serial of its object, so BelongsTo matches either.
    if (component && component->IsAlive()) objectSerial = component->Object().Serial();
}

bool Timeline::BelongsTo(const Tracked& target) const {
    return owner->serial == target.Serial() || objectSerial == target.Serial();
}

double Timeline::Duration() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : length * loops;
}

double Timeline::Elapsed() const {
    return std::clamp(clock - delay, 0.0, Duration());
}

void Timeline::Seek(double time, bool quiet) {
    if (!IsActive()) return;
    if (time < delay - Tolerance) {
        // Rewind sets the clock to 0, so the new time is stored after it.
        if (entered) Rewind();
        clock = time;
        return;
    }
    clock = time;
    entered = true;
    const unsigned seek = ++epoch;
    if (!begun) {
        begun = true;
        Begin();
        if (!quiet) Call(onStart);
        if (epoch != seek) return;
    }

    const double elapsed = Elapsed();
    const bool atEnd = elapsed >= Duration() - Tolerance;
    // With a length of 0.5, 1.2 elapsed gives 2.4 and so loop 2, shown at 0.4. At the end it is
    // the last loop, shown in full, and not the start of another.
    const int wanted = atEnd ? loops - 1 : length > 0 ? static_cast<int>((elapsed + Tolerance) / length) : 0;
    while (loop < wanted) {
        ShowAt(1, quiet);
        if (epoch != seek) return;
        ++loop;
        // Yoyo turns back from the end, so it needs no return to the start.
        if (loopType != LoopType::Yoyo) ShowStart();
        if (!quiet) Call(onStepComplete);
        if (epoch != seek) return;
    }
    // Makes a difference when time runs backwards: the loop above doesn't run then, and the steps
    // passed aren't reported.
    loop = wanted;

    ShowAt(atEnd || length <= 0 ? 1 : std::max(elapsed / length - loop, 0.0), quiet);
    if (epoch != seek) return;
    if (!atEnd) {
        complete = false;
    } else if (!complete) {
        Finish(quiet);
    }
}

void Timeline::ShowAt(double fraction, bool quiet) {
    // Mirrored before easing, so the way back retraces the same curve.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1 - fraction;
    if (curve) {
        fraction = curve->Evaluate(static_cast<float>(fraction));
    } else if (ease != Ease::Linear) {
        fraction = Eased(ease, static_cast<float>(fraction));
    }
    Show(fraction, loop, quiet);
}

void Timeline::Finish(bool quiet) {
    complete = true;
    if (quiet) return;
    WakeWaiters();
    Call(onStepComplete);
    if (IsActive()) Call(onComplete);
    // A callback may have restarted it.
    if (complete && autoKill && !nested) Kill();
}

void Timeline::Rewind() {
    if (!IsActive()) return;
    ++epoch;
    clock = 0;
    loop = 0;
    complete = false;
    // Until the delay has passed nothing was shown, so there is nothing to undo.
    if (std::exchange(entered, false)) ShowStart();
}

void Timeline::Complete() {
    if (loops >= 0 && !complete) Seek(delay + Duration());
}

void Timeline::Kill() {
    if (!IsActive()) return;
    ++epoch;
    killed = true;
    WakeWaiters();
}

void Timeline::Release() {
    killed = true;
    WakeWaiters();
    onStart = onStepComplete = onComplete = nullptr;
}

std::shared_ptr<Completion> Timeline::Ending() {
    if (!ending) ending = std::make_shared<Completion>();
    // Copied first, for WakeWaiters empties the member.
    std::shared_ptr<Completion> result = ending;
    if (complete || !IsActive()) WakeWaiters();
    return result;
}

void Timeline::WakeWaiters() {
    if (ending) std::exchange(ending, nullptr)->Finish(/*later=*/true);
}

void SequenceTimeline::Place(double start, std::shared_ptr<Timeline> timeline) {
    if (timeline->loops < 0) throw std::invalid_argument("an endless tween can't be a step of a sequence");
    if (timeline->nested || timeline.get() == this) throw std::invalid_argument("the tween is in a sequence already");
    timeline->nested = true;
    lastStart = start;
    // Start 1, delay 0.5 and duration 2 end at 3.5.
    const double end = start + timeline->delay + timeline->Duration();
    length = std::max(length, end);
    // Sorted by start; steps with equal starts keep the order in which they were placed.
    steps.insert(std::ranges::upper_bound(steps, start, {}, &Step::start), {start, end, std::move(timeline)});
}

void SequenceTimeline::Show(double progress, int, bool quiet) {
    const double time = std::clamp(progress, 0.0, 1.0) * length;
    if (time < std::exchange(cursor, time)) {
        // Latest first, so that of two steps on one value the earlier has the last word.
        for (const Step& step : steps | std::views::reverse) {
            // Steps that end by then keep their final values. The others go back quietly, and one
            // that had been entered is rewound if the time is now before its start.
            if (step.end > time + Tolerance) step.timeline->Seek(time - step.start, true);
        }
        return;
    }
    // A step's callback may seek or kill the sequence, and the remaining steps would then be moved
    // to a stale time.
    const unsigned seek = epoch;
    for (std::size_t i = 0; i < steps.size() && steps[i].start <= time + Tolerance && epoch == seek; ++i) {
        if (!steps[i].timeline->IsComplete()) steps[i].timeline->Seek(time - steps[i].start, quiet);
    }
}

void SequenceTimeline::ShowStart() {
    // Lets the next Show count as moving forwards.
    cursor = 0;
    for (const Step& step : steps | std::views::reverse) step.timeline->Rewind();
}

void SequenceTimeline::Release() {
    Timeline::Release();
    for (const Step& step : std::exchange(steps, {})) step.timeline->Release();
}

}  // namespace glimmer::inline platform
