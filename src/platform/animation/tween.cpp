/*
 * Builds, sets up and steers tweens through handles that share one `Timeline`. Each setter changes
 * that shared timeline and returns a copy of the handle, so calls chain and all copies see the
 * change. The setters test `IsActive` first, so on an empty or ended handle they change nothing.
 * New timelines go to `TweenPlayer::Start`, and placing one in a sequence hands its playing over
 * to that sequence.
 */
#include "platform/animation/tween.h"

#include <algorithm>
#include <stdexcept>

#include "platform/animation/tween_player.h"
#include "platform/animation/value_timeline.h"

namespace glimmer::inline platform {
namespace {

// Callers test `IsActive` first, so an ended handle is passed over in silence, while a live tween
// of the wrong kind throws `std::logic_error`.
template <class Kind>
Kind& As(Timeline& timeline, const char* complaint) {
    auto* kind = dynamic_cast<Kind*>(&timeline);
    if (!kind) throw std::logic_error(complaint);
    return *kind;
}

SequenceTimeline& AsSequence(Timeline& timeline) {
    return As<SequenceTimeline>(timeline, "only a sequence takes steps");
}

ValueTimeline& AsValue(Timeline& timeline) {
    return As<ValueTimeline>(timeline, "the tween has no value of its own");
}

}  // namespace

// The callback sits in the `onComplete` slot, so a later `OnComplete` on the returned tween
// replaces it.
Tween Tween::DelayedCall(const Tracked* owner, float seconds, Callback callback) {
    return TweenPlayer::Start(std::make_shared<Timeline>(owner, seconds)).OnComplete(std::move(callback));
}

Tween Tween::Sequence(const Tracked* owner) {
    return TweenPlayer::Start(std::make_shared<SequenceTimeline>(owner));
}

Tween Tween::Append(const Tween& step) const {
    if (IsActive() && step) AsSequence(*timeline).Place(timeline->length, step.timeline);
    return *this;
}

Tween Tween::Join(const Tween& step) const {
    // `lastStart` is 0 until a step is placed, so a join on an empty sequence starts at 0.
    if (IsActive() && step) AsSequence(*timeline).Place(AsSequence(*timeline).lastStart, step.timeline);
    return *this;
}

Tween Tween::Insert(float atSeconds, const Tween& step) const {
    if (IsActive() && step) AsSequence(*timeline).Place(std::max(atSeconds, 0.0f), step.timeline);
    return *this;
}

Tween Tween::AppendInterval(float seconds) const {
    return Append(DelayedCall(nullptr, seconds, nullptr));
}

Tween Tween::AppendCallback(Callback callback) const {
    // Tested before the delayed call is made, or an ended sequence would leave the callback
    // started with the player on its own.
    return IsActive() ? Append(DelayedCall(nullptr, 0, std::move(callback))) : *this;
}

Tween Tween::SetEase(Ease ease) const {
    if (IsActive()) {
        timeline->ease = ease;
        // Dropped so that a curve from an earlier call doesn't linger beside the new ease.
        timeline->curve.reset();
    }
    return *this;
}

Tween Tween::SetEase(Curve curve) const {
    if (IsActive()) timeline->curve = std::move(curve);
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (IsActive()) timeline->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    if (IsActive()) {
        // A count of 0 becomes one play; -1, which is `Endless`, passes through.
        timeline->loops = count == 0 ? 1 : count;
        timeline->loopType = type;
    }
    return *this;
}

Tween Tween::SetRelative() const {
    if (IsActive()) AsValue(*timeline).relative = true;
    return *this;
}

Tween Tween::From() const {
    if (IsActive()) AsValue(*timeline).SwapEnds();
    return *this;
}

Tween Tween::From(float start) const {
    if (IsActive()) AsValue(*timeline).StartFrom(TweenValue(start));
    return *this;
}

Tween Tween::From(Vec2 start) const {
    if (IsActive()) AsValue(*timeline).StartFrom({start, 0, 0});
    return *this;
}

Tween Tween::From(Color start) const {
    if (IsActive()) AsValue(*timeline).StartFrom({start.r, start.g, start.b, start.a});
    return *this;
}

Tween Tween::SetAutoKill(bool autoKill) const {
    if (IsActive()) timeline->autoKill = autoKill;
    return *this;
}

Tween Tween::OnStart(Callback callback) const {
    if (IsActive()) timeline->onStart = std::move(callback);
    return *this;
}

Tween Tween::OnStepComplete(Callback callback) const {
    if (IsActive()) timeline->onStepComplete = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(Callback callback) const {
    if (IsActive()) timeline->onComplete = std::move(callback);
    return *this;
}

Tween Tween::Play() const {
    if (IsActive()) timeline->paused = false;
    return *this;
}

Tween Tween::Pause() const {
    if (IsActive()) timeline->paused = true;
    return *this;
}

void Tween::Rewind() const {
    if (Pause().IsActive()) timeline->Rewind();
}

void Tween::Restart() const {
    // Rewinding also pauses, so `Play` has to come second.
    Rewind();
    Play();
}

void Tween::Complete() const {
    // A callback may overwrite this handle.
    if (const auto held = timeline) held->Complete();
}

void Tween::Kill(bool complete) const {
    // A callback run by `Complete` may overwrite this handle; the copy makes sure that the same
    // timeline is then killed. The kill still matters after completing, for an endless tween or
    // one without `autoKill`.
    const auto held = timeline;
    if (!held) return;
    if (complete) held->Complete();
    held->Kill();
}

void Tween::KillAll(const Tracked& target, bool complete) {
    // The list is a snapshot, so callbacks may start or end tweens during the loop, and the tweens
    // they start are left alone.
    for (const Tween& tween : TweenPlayer::TweensOf(target)) tween.Kill(complete);
}

void Tween::CompleteAll(const Tracked& target) {
    for (const Tween& tween : TweenPlayer::TweensOf(target)) tween.Complete();
}

void Tween::RewindAll(const Tracked& target) {
    for (const Tween& tween : TweenPlayer::TweensOf(target)) tween.Rewind();
}

bool Tween::IsTweening(const Tracked& target) {
    // Paused and completed tweens don't count, but one still waiting out its delay does.
    return std::ranges::any_of(TweenPlayer::TweensOf(target), &Tween::IsPlaying);
}

bool Tween::IsActive() const {
    return timeline && timeline->IsActive();
}

bool Tween::IsPlaying() const {
    return IsActive() && !timeline->paused && !timeline->IsComplete();
}

bool Tween::IsComplete() const {
    return timeline && timeline->IsComplete();
}

float Tween::Duration() const {
    return timeline ? static_cast<float>(timeline->Duration()) : 0;
}

float Tween::Elapsed() const {
    return timeline ? static_cast<float>(timeline->Elapsed()) : 0;
}

Wait Tween::operator co_await() const {
    // An empty handle has no completion to wait for, so the awaiting coroutine just resumes a
    // frame later.
    if (!timeline) return WaitFor::NextFrame();
    return {.kind = Wait::Kind::Completion, .completion = timeline->Ending()};
}

}  // namespace glimmer::inline platform
