/*
 * Plays the clips of a shared set on an object, splitting the work between moving time on and
 * posing. AnimatorPlayer advances the shown animators in the Animation phase and poses them there,
 * in the Layout phase and just before drawing. A change of clip goes through Begin, which resets
 * the clock and raises playCount; code that calls event handlers compares that count afterwards to
 * see whether a handler changed the clip. Begin and Advance mark the pose stale, and Pose applies
 * it once.
 */
#include "platform/animation/animator.h"

#include <algorithm>

#include "platform/animation/figure_data.h"
#include "platform/animation/poser.h"
#include "platform/graphics/screen.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/time.h"

namespace glimmer::inline platform {
namespace {

// Summed frame times can land just short of a key or an end. With this slack a clip of 0.5 seconds
// counts as ended at 0.4999995.
constexpr double Tolerance = 1e-6;

}  // namespace

/// Moves the shown animators on. It poses once more before layout, for clips begun by routines in the same frame.
class AnimatorPlayer final : public System {
public:
    AnimatorPlayer() {
        RunIn(FramePhase::Animation);
        RunIn(FramePhase::Layout);
        // Run skips animators with posesOnDemand, so this is where the player poses them.
        Screen::AboutToDraw.Subscribe(this, [this] { ForEach([](Animator& animator) { animator.Pose(); }); });
    }

    // The listed flag keeps an animator from being entered twice, which would advance it twice in
    // a frame.
    void Add(Animator& animator) {
        if (!std::exchange(animator.listed, true)) animators.emplace_back(animator);
    }

    void Run(FramePhase phase) override {
        ForEach([&](Animator& animator) {
            if (phase == FramePhase::Animation) {
                animator.Advance(animator.unscaled ? Time::UnscaledDelta() : Time::Delta());
            }
            // Checked again because an event raised by Advance may have hidden the animator.
            if (!animator.posesOnDemand && animator.IsActive()) animator.Pose();
        });
        if (phase != FramePhase::Layout) return;
        // Entries are removed after the visit, so no index shifts during it. Clearing listed lets
        // OnEnable add a hidden animator again.
        std::erase_if(animators, [](const Ref<Animator>& animator) {
            if (animator) animator->listed = animator->IsActive();
            return !animator || !animator->listed;
        });
    }

private:
    /// By index, for an event or a pose may show more animators.
    template <class Visit>
    void ForEach(Visit visit) {
        for (std::size_t i = 0; i < animators.size(); ++i) {
            Animator* animator = animators[i].Get();
            if (animator && animator->IsActive()) visit(*animator);
        }
    }

    std::vector<Ref<Animator>> animators;
};

Animator::Animator(ClipSet clips) : Animator(std::make_shared<const ClipSet>(std::move(clips))) {}

Animator::Animator(std::shared_ptr<const ClipSet> clips) : clips(std::move(clips)) {}

// Defined here, where Poser is a complete type, as the unique_ptr needs for deleting it; the
// header only declares the class.
Animator::~Animator() = default;

std::shared_ptr<const ClipSet> Animator::Load(std::string_view name) {
    const auto data = FigureData::Load(name);
    // The pointer leads to the clips but shares ownership of the whole figure data, which stays
    // loaded as long as an animator holds it.
    return {data, &data->clips};
}

void Animator::OnEnable() {
    Runtime::Get<AnimatorPlayer>().Add(*this);
    BeginInitial();
}

void Animator::OnDisable() {
    if (!restartsWhenShown) return;
    triggers.clear();
    queue.clear();
    Begin({});
}

void Animator::Play(std::string_view clip, PlayOptions options) {
    // The name is resolved first, so an unknown clip leaves the current one and the queue as they
    // were.
    if (const auto playback = Resolve(clip, options)) {
        queue.clear();
        Begin(*playback);
    }
}

void Animator::CrossFade(std::string_view clip, float seconds) {
    if (!IsLooping() || CurrentClip() != clip) Play(clip, {.fade = seconds});
}

void Animator::Queue(std::string_view clip, PlayOptions options) {
    // With no clip, or one that has ended, no later end would start the queue, so the clip plays
    // at once.
    if (!IsPlaying()) return Play(clip, options);
    if (const auto playback = Resolve(clip, options)) queue.push_back(*playback);
}

void Animator::Stop() {
    queue.clear();
    Begin({});
}

void Animator::SetTrigger(std::string_view name) {
    if (std::ranges::find(clips->transitions, name, &Transition::trigger) == clips->transitions.end())
        return Play(name);
    // The initial clip has to be current before transitions are tried, or one with that clip as
    // its `from` couldn't match.
    BeginInitial();
    triggers.emplace(name);
    TakeTransition(ended);
}

void Animator::SetNumber(std::string_view name, int value) {
    parameters[std::string(name)] = value;
    BeginInitial();
    TakeTransition(ended);
}

int Animator::Number(std::string_view name) const {
    const auto found = parameters.find(name);
    // A number that was never set reads as 0, so a transition that waits for 0 can hold from the
    // start.
    return found == parameters.end() ? 0 : found->second;
}

float Animator::ClipLength(std::string_view clip) const {
    const Clip* found = clips->Find(clip);
    return found ? found->length : 0;
}

const std::string& Animator::CurrentClip() const {
    static const std::string none;
    return current.clip ? current.clip->name : none;
}

void Animator::Pose() {
    if (std::exchange(stale, false)) Poses().Apply(Object(), {current.clip, CurrentTime(), FadeWeight()}, positionUnit);
}

std::optional<Animator::Playback> Animator::Resolve(std::string_view name, const PlayOptions& options) const {
    const Clip* clip = clips->Find(name);
    if (!clip) {
        Faults::Report("the animator of " + Object().Path(), "no clip or trigger \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    return Playback{clip, options.loop.value_or(clip->loop), options.speed, options.fade.value_or(clips->fade)};
}

void Animator::Begin(const Playback& playback) {
    // There is nothing to fade from before the first clip.
    const bool fades = current.clip && playback.fade > 0;
    // Must come before current and the times are overwritten, since it hands over the pose being
    // left, including a fade still under way.
    if (fades) Poses().FadeFrom({current.clip, CurrentTime(), FadeWeight()});
    stale = stale || current.clip || playback.clip;
    current = playback;
    if (!fades) current.fade = 0;
    time = fadeTime = 0;
    nextEvent = 0;
    ended = false;
    ++playCount;
}

void Animator::BeginInitial() {
    if (!current.clip && !clips->initial.empty()) Play(clips->initial);
}

void Animator::Advance(float seconds) {
    if (seconds <= 0) return;
    // A trigger or flag may have been waiting for this clip.
    if (IsPlaying() && time == 0) TakeTransition(false);
    // An ended clip goes on until its fade is done. Without a clip the fade is 0 and the weight 1,
    // so the code below can rely on a clip.
    if (!IsPlaying() && FadeWeight() >= 1) return;
    stale = true;
    // The fade runs in plain seconds, unaffected by the speed of the animator or the clip.
    fadeTime += seconds;
    if (ended) return;

    time += seconds * std::max(speed * current.speed, 0.0f);
    const unsigned play = playCount;
    // One step may cover several loops. A looping clip of 0.5 seconds advanced by 1.2 ends twice,
    // going from 1.2 to 0.7 to 0.2. The length test keeps a looping clip of length 0 from spinning
    // here forever.
    do {
        RaiseEvents();
        if (playCount != play || time < current.clip->length - Tolerance) return;
        EndClip();
    } while (playCount == play && !ended && current.clip->length > 0);
}

void Animator::RaiseEvents() {
    const unsigned play = playCount;
    const auto& events = current.clip->events;
    while (playCount == play && nextEvent < events.size() && events[nextEvent].time <= time + Tolerance) {
        // The index moves on before the handler runs, so a Play inside the handler keeps the 0
        // that Begin sets.
        EventRaised.Raise(events[nextEvent++].name);
    }
}

void Animator::EndClip() {
    const Clip& clip = *current.clip;
    const double overrun = std::max(time - clip.length, 0.0);
    const unsigned play = playCount;
    // Handlers of ClipEnded see the clip exactly at its end, and a clip that doesn't loop holds
    // that pose.
    time = clip.length;
    ClipEnded.Raise(clip.name);
    if (playCount != play) return;

    // The queue goes first, then transitions, then looping, then the clip's `next`. Begin is used
    // because Play would empty the rest of the queue.
    if (!queue.empty()) {
        Begin(queue.front());
        queue.pop_front();
    } else if (TakeTransition(true)) {
        return;
    } else if (current.loop) {
        time = overrun;
        nextEvent = 0;
    } else {
        // Set before Play, which clears it on success; if `next` can't be found, the clip stays
        // ended.
        ended = true;
        if (!clip.next.empty()) Play(clip.next);
    }
}

bool Animator::TakeTransition(bool atEnd) {
    // The first transition that is allowed wins, so their order in the set is their priority.
    // Other triggers stay set for later.
    for (const Transition& transition : clips->transitions) {
        if (!Allows(transition, atEnd)) continue;
        triggers.erase(transition.trigger);
        Play(transition.to, {.fade = transition.fade});
        return true;
    }
    return false;
}

bool Animator::Allows(const Transition& transition, bool atEnd) const {
    if (transition.atEnd && !atEnd) return false;
    if (!transition.from.empty() && transition.from != CurrentClip()) return false;
    if (!transition.parameter.empty() && Number(transition.parameter) != transition.value) return false;
    if (!transition.trigger.empty()) return triggers.contains(transition.trigger);
    // A flag stays set, and would restart its clip in every frame.
    return transition.to != CurrentClip();
}

float Animator::FadeWeight() const {
    // 0.1 seconds into a fade of 0.4 gives 0.25. A fade of 0 gives 1 without dividing by it.
    return fadeTime < current.fade ? fadeTime / current.fade : 1;
}

Poser& Animator::Poses() {
    if (!poser) poser = std::make_unique<Poser>(*clips);
    return *poser;
}

}  // namespace glimmer::inline platform
