#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/animation/clip.h"
#include "platform/graphics/drawable.h"
#include "platform/runtime/event.h"

namespace glimmer::inline platform {

class Poser;

struct PlayOptions {
    /// In place of the clip's own setting.
    std::optional<bool> loop;
    float speed = 1;
    /// Seconds of cross-fade, in place of the set's.
    std::optional<float> fade;
};

/// Plays keyframed clips on its object and those under it, one clip at a time. Every change of clip takes effect
/// inside the call, so `CurrentLength` can be read right after a trigger. Naming a clip that isn't there is a fault.
///
///     auto& animator = object.Add<Animator>(ClipSet{.clips = {idle, Clip("Click", 0.3f).Rotate(...).Then("Idle")},
///                                                   .initial = "Idle"});
///     animator.SetTrigger("Click");
///     co_await WaitFor::Seconds(animator.CurrentLength());
class Animator : public AmbientMotion {
public:
    explicit Animator(ClipSet clips);
    explicit Animator(std::shared_ptr<const ClipSet> clips);
    ~Animator() override;

    /// The clips of assets/data/figures/<name>.json, which needs no parts. Throws if it is missing or malformed.
    static std::shared_ptr<const ClipSet> Load(std::string_view name);

    /// With the event's name, when the clip passes it.
    Event<const std::string&> EventRaised;
    /// With the clip's name, at its end or the end of each loop.
    Event<const std::string&> ClipEnded;

    float speed = 1;
    /// Goes on while game time stands still.
    bool unscaled = false;
    /// Being hidden or disabled forgets the clip, so that it starts over with the initial one. Flags and numbers stay.
    bool restartsWhenShown = true;

    /// From its start, even if it is playing. Empties the queue.
    void Play(std::string_view clip, PlayOptions options = {});
    void PlayOnce(std::string_view clip, float clipSpeed = 1) { Play(clip, {.loop = false, .speed = clipSpeed}); }
    void PlayLoop(std::string_view clip, float clipSpeed = 1) { Play(clip, {.loop = true, .speed = clipSpeed}); }
    /// Leaves a looping clip alone if it is already playing.
    void CrossFade(std::string_view clip, float seconds);
    /// Plays after the current clip, or its current loop, and whatever was queued before.
    void Queue(std::string_view clip, PlayOptions options = {});
    /// Back to the rest pose.
    void Stop();

    /// Stays set until a transition uses it. A trigger that no transition names plays the clip of its own name.
    void SetTrigger(std::string_view name);
    void SetFlag(std::string_view name, bool value) { SetNumber(name, value); }
    bool Flag(std::string_view name) const { return Number(name) != 0; }
    void SetNumber(std::string_view name, int value);
    int Number(std::string_view name) const;

    bool HasClip(std::string_view clip) const { return clips->Find(clip) != nullptr; }
    /// Seconds at normal speed; 0 for no such clip.
    float ClipLength(std::string_view clip) const;
    /// Empty and 0 while there is none. A clip that has ended stays current.
    const std::string& CurrentClip() const;
    float CurrentLength() const { return current.clip ? current.clip->length : 0; }
    /// Seconds into the clip or its loop.
    float CurrentTime() const { return static_cast<float>(time); }
    bool IsPlaying() const { return current.clip && !ended; }
    bool IsLooping() const { return current.clip && current.loop; }
    const ClipSet& Clips() const { return *clips; }
    /// A figure's looping idle is only for show; the clips of popups and buttons are not.
    bool IsAmbient() const override { return idlesForShow && IsLooping() && queue.empty(); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Brings the objects up to date with the clip.
    void Pose();

    /// For clips that only change a look: the objects are posed when something is drawn, not in every frame.
    bool posesOnDemand = false;
    /// Local units for each unit of a position key.
    float positionUnit = 1;
    bool idlesForShow = false;

private:
    friend class AnimatorPlayer;

    struct Playback {
        const Clip* clip = nullptr;
        bool loop = false;
        float speed = 1, fade = 0;
    };

    std::optional<Playback> Resolve(std::string_view clip, const PlayOptions& options) const;
    void Begin(const Playback& playback);
    void BeginInitial();
    void Advance(float seconds);
    void RaiseEvents();
    void EndClip();
    bool TakeTransition(bool atEnd);
    bool Allows(const Transition& transition, bool atEnd) const;
    float FadeWeight() const;
    Poser& Poses();

    std::shared_ptr<const ClipSet> clips;
    std::unique_ptr<Poser> poser;
    Playback current;
    std::deque<Playback> queue;
    std::set<std::string, std::less<>> triggers;
    std::map<std::string, int, std::less<>> parameters;
    double time = 0;
    float fadeTime = 0;
    std::size_t nextEvent = 0;
    /// Counts clip changes, to notice one made by an event handler.
    unsigned playCount = 0;
    bool ended = false, stale = false, listed = false;
};

}  // namespace glimmer::inline platform
