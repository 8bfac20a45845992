#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/animation/curve.h"
#include "platform/animation/ease.h"
#include "platform/runtime/math.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/wait.h"

namespace glimmer::inline platform {

class Drawable;
class OpacityGroup;
class SceneObject;
class Timeline;

enum class LoopType { Restart, Yoyo, Incremental };
enum class PathType { Linear, CatmullRom };
/// `Shortest` turns at most half a circle; `Full` turns the whole difference, past 360 degrees too.
enum class RotateMode { Shortest, Full };

/// A handle on a change over time. A tween plays by itself from the next animation phase on, whether or not the handle
/// is kept. It reads its start value when it begins, after any delay, and eases with `OutQuad` unless told otherwise.
///
///     co_await Tween::Scale(Object(), 1.2f, 0.15f).SetEase(Ease::OutBack);
///     Tween::Sequence(this).Append(Tween::Move(coin, target, 1)).Join(Tween::Fade(coin, 0, 1)).OnComplete(...);
///
/// It runs on hidden objects. When its target is destroyed it is dropped with no callback. Whoever awaits it resumes
/// when it completes, is killed or is dropped. Every call on an empty or ended handle is safe and does nothing.
class Tween {
public:
    using Callback = std::function<void()>;
    static constexpr int Endless = -1;

    Tween() = default;

    static Tween Move(SceneObject& object, Vec2 to, float seconds);
    static Tween MoveY(SceneObject& object, float to, float seconds);
    static Tween LocalMove(SceneObject& object, Vec2 to, float seconds);
    static Tween LocalMoveX(SceneObject& object, float to, float seconds);
    static Tween LocalMoveY(SceneObject& object, float to, float seconds);
    static Tween Rotate(SceneObject& object, float degrees, float seconds, RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(SceneObject& object, float degrees, float seconds, RotateMode mode = RotateMode::Shortest);
    static Tween Scale(SceneObject& object, float to, float seconds);
    static Tween Scale(SceneObject& object, Vec2 to, float seconds);
    static Tween ScaleY(SceneObject& object, float to, float seconds);

    /// From where the object stands through `points`, at an even speed before easing.
    static Tween Path(SceneObject& object, std::vector<Vec2> points, float seconds, PathType type = PathType::Linear);
    static Tween LocalPath(SceneObject& object, std::vector<Vec2> points, float seconds,
                           PathType type = PathType::Linear);
    /// Arcs that rise `height` above the straight line. Jumps, punches and shakes are linear unless told otherwise.
    static Tween Jump(SceneObject& object, Vec2 to, float height, int jumps, float seconds);
    static Tween LocalJump(SceneObject& object, Vec2 to, float height, int jumps, float seconds);

    /// Swings out by `punch` and dies away at the local value it began with. `vibrato` is swings a second, and
    /// `elasticity`, from 0 to 1, is how far it swings to the other side.
    static Tween PunchPosition(SceneObject& object, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
    static Tween PunchScale(SceneObject& object, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
    /// As a punch, in random directions.
    static Tween ShakePosition(SceneObject& object, float strength, float seconds, int vibrato = 10);

    static Tween Tint(Drawable& drawable, Color to, float seconds);
    static Tween Fade(Drawable& drawable, float alpha, float seconds);
    static Tween Fade(OpacityGroup& group, float alpha, float seconds);
    /// The object and all under it, through an `OpacityGroup` that is added if there is none.
    static Tween Fade(SceneObject& object, float alpha, float seconds);

    /// These end with `owner`, so the functions may capture it.
    static Tween Value(const Tracked* owner, float from, float to, float seconds, std::function<void(float)> set);
    static Tween To(const Tracked* owner, std::function<float()> get, std::function<void(float)> set, float to,
                    float seconds);
    static Tween To(const Tracked* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                    float seconds);
    static Tween DelayedCall(const Tracked* owner, float seconds, Callback callback);
    /// An empty sequence, to be filled before it plays. A step whose target has gone is skipped.
    static Tween Sequence(const Tracked* owner);

    /// For sequences. A step is played by the sequence alone from then on; one that loops endlessly is refused.
    Tween Append(const Tween& step) const;
    /// Starts together with the step placed last.
    Tween Join(const Tween& step) const;
    Tween Insert(float atSeconds, const Tween& step) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(Callback callback) const;

    Tween SetEase(Ease ease) const;
    /// The curve maps time to progress, both from 0 to 1.
    Tween SetEase(Curve curve) const;
    Tween SetDelay(float seconds) const;
    /// `count` is the number of plays in all, or `Endless`; there and back is 2.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// The end value, or each point of a path, counts from the start value.
    Tween SetRelative() const;
    /// Jumps to the end value now, and plays to the value the target had.
    Tween From() const;
    /// Jumps to this value now, and plays from it.
    Tween From(float start) const;
    Tween From(Vec2 start) const;
    Tween From(Color start) const;
    /// With false it outlives its completion, and can be restarted.
    Tween SetAutoKill(bool autoKill) const;

    /// Each replaces the earlier callback of its kind. `OnStart` runs after the delay, `OnStepComplete` after each
    /// loop.
    Tween OnStart(Callback callback) const;
    Tween OnStepComplete(Callback callback) const;
    Tween OnComplete(Callback callback) const;

    Tween Play() const;
    Tween Pause() const;
    /// Back to the start value and before the delay, paused.
    void Rewind() const;
    void Restart() const;
    /// Jumps to the end, with the callbacks on the way. An endless tween has no end, and goes on.
    void Complete() const;
    /// Stops where it is, or with `complete` at its end.
    void Kill(bool complete = false) const;

    /// Every tween of this owner or, for an object, of it and its components; not the steps inside sequences.
    static void KillAll(const Tracked& target, bool complete = false);
    static void CompleteAll(const Tracked& target);
    static void RewindAll(const Tracked& target);
    static bool IsTweening(const Tracked& target);

    /// Whether it stands for a tween at all, running or ended.
    explicit operator bool() const { return timeline != nullptr; }
    /// Not killed or dropped yet.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Seconds, with all loops and without the delay; infinite for an endless tween.
    float Duration() const;
    float Elapsed() const;

    Wait operator co_await() const;

private:
    friend class TweenPlayer;
    explicit Tween(std::shared_ptr<Timeline> timeline) : timeline(std::move(timeline)) {}

    std::shared_ptr<Timeline> timeline;
};

}  // namespace glimmer::inline platform
