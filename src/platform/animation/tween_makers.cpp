// The makers of `Tween`: which value each one moves, and along which way.

#include <algorithm>

#include "platform/animation/tween.h"
#include "platform/animation/tween_player.h"
#include "platform/animation/value_timeline.h"
#include "platform/graphics/drawable.h"
#include "platform/runtime/random.h"
#include "platform/widgets/rect_transform.h"

namespace glimmer::inline platform {
namespace {

using Making = std::shared_ptr<ValueTimeline>;

/// A value of an object.
template <class T>
struct Property {
    // Plain function pointers, filled from lambdas without captures, so a property can be
    // `constexpr` and is copied cheaply into the closures of a channel.
    T (*get)(SceneObject&);
    void (*set)(SceneObject&, T);
};

/// A widget that is yet to be laid out isn't where it is going to be.
SceneObject& LaidOut(SceneObject& object) {
    if (const auto* rect = object.Get<RectTransform>()) rect->LayOutNow();
    return object;
}

// Reading and writing both go through `LaidOut`, so a pending layout is done before the position
// is touched.
constexpr Property<Vec2> Position{[](SceneObject& object) { return LaidOut(object).Position(); },
                                  [](SceneObject& object, Vec2 value) { LaidOut(object).SetPosition(value); }};
constexpr Property<Vec2> LocalPosition{
    [](SceneObject& object) { return LaidOut(object).LocalPosition(); },
    [](SceneObject& object, Vec2 value) { LaidOut(object).SetLocalPosition(value); }};
// `Require` needs a `RectTransform` on the object, which is why `OwnPosition` looks for one before
// it picks this property.
constexpr Property<Vec2> AnchoredPosition{
    [](SceneObject& object) { return object.Require<RectTransform>().AnchoredPosition(); },
    [](SceneObject& object, Vec2 value) { object.Require<RectTransform>().SetAnchoredPosition(value); }};
constexpr Property<Vec2> LocalScale{[](SceneObject& object) { return object.LocalScale(); },
                                    [](SceneObject& object, Vec2 value) { object.SetLocalScale(value); }};
constexpr Property<float> Rotation{[](SceneObject& object) { return object.Rotation(); },
                                   [](SceneObject& object, float value) { object.SetRotation(value); }};
constexpr Property<float> LocalRotation{[](SceneObject& object) { return object.LocalRotation(); },
                                        [](SceneObject& object, float value) { object.SetLocalRotation(value); }};

/// A widget counts from the place that its layout gives it, which may change meanwhile.
Property<Vec2> OwnPosition(const SceneObject& object) {
    // Chosen once, when the tween is made, and not again on each frame.
    return object.Get<RectTransform>() ? AnchoredPosition : LocalPosition;
}

TweenValue Pack(float value) {
    return TweenValue(value);
}

TweenValue Pack(Vec2 value) {
    return {value, 0, 0};
}

TweenValue Pack(Color value) {
    return {value.r, value.g, value.b, value.a};
}

// The way back from `Pack`. `T` can't be deduced from the argument, so the caller names it; `Vec2`
// takes the last branch.
template <class T>
T Unpack(TweenValue value) {
    if constexpr (std::same_as<T, float>) {
        return value.x;
    } else if constexpr (std::same_as<T, Color>) {
        return {value.r, value.g, value.b, value.a};
    } else {
        return T(value);
    }
}

// Channels may hold plain references: a timeline calls them only while their owner lives.
template <class T, class Get, class Set>
TweenChannel Channel(Get get, Set set) {
    // `Pack` is picked by what `get` returns, but the type that `set` wants has to be named as
    // `T`. Both functions are copied into the channel.
    return {[get] { return Pack(get()); }, [set](TweenValue value) { set(Unpack<T>(value)); }};
}

template <class T>
TweenChannel Channel(SceneObject& object, Property<T> property) {
    return Channel<T>([&object, property] { return property.get(object); },
                      [&object, property](T value) { property.set(object, value); });
}

// Only builds the timeline. It isn't playing yet, so makers such as `Turning` and `Swinging` can
// fill in its fields before they pass it to `TweenPlayer::Start`.
Making Make(const Tracked* owner, TweenChannel channel, TweenValue to, float seconds) {
    return std::make_shared<ValueTimeline>(owner, std::move(channel), to, seconds);
}

template <class T>
Making Make(SceneObject& object, Property<T> property, T to, float seconds) {
    // The object is both the owner and what the channel refers to, so the reference is used only
    // while the object lives.
    return Make(&object, Channel(object, property), Pack(to), seconds);
}

// Writes the field directly, without a setter. The owner is the component and not its object, so
// the tween ends when the component goes; `field` must live at least as long as `owner`.
template <class T>
Tween OfField(const Component& owner, T& field, T to, float seconds) {
    const auto set = [&field](T value) { field = value; };
    return TweenPlayer::Start(Make(&owner, Channel<T>([&field] { return field; }, set), Pack(to), seconds));
}

Tween AlongAxis(SceneObject& object, Property<Vec2> property, Axis axis, float to, float seconds) {
    const auto get = [&object, property, axis] { return property.get(object)[axis]; };
    const auto set = [&object, property, axis](float value) {
        // Read afresh on each write, so that only one axis is touched: (3, 7) with 9 on the
        // vertical axis becomes (3, 9). With a stored vector, a tween on the other axis running at
        // the same time would be overwritten.
        Vec2 both = property.get(object);
        both[axis] = value;
        property.set(object, both);
    };
    return TweenPlayer::Start(Make(&object, Channel<float>(get, set), Pack(to), seconds));
}

Tween Turning(SceneObject& object, Property<float> property, float degrees, float seconds, RotateMode mode) {
    const Making turn = Make(object, property, degrees, seconds);
    // From 350 to 10 degrees, the shortest way turns 20 forward, while `Full` turns 340 back.
    turn->shortestWay = mode == RotateMode::Shortest;
    return TweenPlayer::Start(turn);
}

Tween Following(SceneObject& object, Property<Vec2> property, std::vector<Vec2> points, float seconds, PathType type) {
    return TweenPlayer::Start(
        std::make_shared<PathTimeline>(&object, Channel(object, property), std::move(points), type, seconds));
}

Tween Jumping(SceneObject& object, Property<Vec2> property, Vec2 to, float height, int jumps, float seconds) {
    const Making jump = Make(object, property, to, seconds);
    // The offset from the straight line, a parabola for each arc that is 0 at both ends and
    // `height` in the middle. With a height of 100 and 2 jumps, progress 0.25 gives t = 0.5 and an
    // offset of 100; progress 0.5 and 1 both give t = 0, on the line. Fewer than one jump counts
    // as one.
    jump->detour = [height, arcs = static_cast<float>(std::max(jumps, 1))](float progress) {
        const float t = glm::fract(Clamp01(progress) * arcs);
        return Pack(Vec2(0, 4 * height * t * (1 - t)));
    };
    // Replaces the default `OutQuad`, which would make the first arcs quicker than the last. The
    // caller can still set another ease on the returned handle.
    return TweenPlayer::Start(jump).SetEase(Ease::Linear);
}

/// Swings to each offset that `swing` gives for its number, ever more weakly, and comes to rest where it began.
template <class T, class Swing>
Tween Swinging(SceneObject& object, Property<T> property, float seconds, int vibrato, Swing swing) {
    // One less than the swings that fit the time, as the way back to rest takes a leg too: 10 a
    // second for 0.5 seconds gives 4 swings and 5 legs. Very short tweens still get one swing.
    const int swings = std::max(1, static_cast<int>(static_cast<float>(vibrato) * seconds) - 1);
    std::vector turns{TweenValue(0)};
    // Each swing is weaker by an equal share: with 4 swings the factors are 1, 0.75, 0.5 and 0.25.
    // `swing` is called only here, once for each number in rising order, so it may refer to locals
    // of its caller and keep state between calls.
    for (int i = 0; i < swings; ++i) turns.push_back(Pack(swing(i) * (1 - static_cast<float>(i) / swings)));
    turns.emplace_back(0);

    const Making wobble = Make(object, property, T(0), seconds);
    // Relative with an end of 0, so start and end are the same value and all movement comes from
    // the detour.
    wobble->relative = true;
    wobble->detour = [turns, swings](float progress) {
        // Progress counted in legs: with 4 swings, 0.3 gives 1.5, which is halfway in time from
        // `turns[1]` to `turns[2]`. `OutQuad` makes that 0.75 of the way, so each leg slows down
        // towards its turning point.
        const float place = Clamp01(progress) * static_cast<float>(swings + 1);
        // At progress 1 the place is `swings + 1`, the index of the last entry. The limit keeps
        // `last + 1` inside the list, and the final leg then ends exactly at 0.
        const int last = std::min(static_cast<int>(place), swings);
        return Lerp(turns[last], turns[last + 1], Eased(Ease::OutQuad, place - static_cast<float>(last)));
    };
    // Keeps the legs equally long; easing the whole would crowd the swings together at one end.
    return TweenPlayer::Start(wobble).SetEase(Ease::Linear);
}

template <class T>
Tween Punching(SceneObject& object, Property<T> property, T punch, float seconds, int vibrato, float elasticity) {
    // Even swings go out by `punch`, odd ones to the other side by the share `elasticity`. A punch
    // of 10 with elasticity 0.5 and 4 swings gives 10, -3.75, 5 and -1.25 once `Swinging` has
    // weakened them. With elasticity 0 the odd swings only return to rest.
    return Swinging(object, property, seconds, vibrato,
                    [&](int swing) { return swing % 2 == 0 ? punch : punch * -Clamp01(elasticity); });
}

Tween Shaking(SceneObject& object, Property<Vec2> property, float strength, float seconds, int vibrato) {
    // Drawn when the tween is made, as are all the directions below, so loops and restarts repeat
    // the same shake. The angle carries over from one swing to the next.
    float degrees = Random::Looks().Range(0.0f, 360.0f);
    return Swinging(object, property, seconds, vibrato, [&](int) {
        // Always to the far half, or it would drift rather than shake.
        degrees += Random::Looks().Range(90.0f, 270.0f);
        return Rotated({strength, 0}, degrees);
    });
}

}  // namespace

Tween Tween::Move(SceneObject& object, Vec2 to, float seconds) {
    return TweenPlayer::Start(Make(object, Position, to, seconds));
}

Tween Tween::MoveY(SceneObject& object, float to, float seconds) {
    return AlongAxis(object, Position, Vertical, to, seconds);
}

Tween Tween::LocalMove(SceneObject& object, Vec2 to, float seconds) {
    return TweenPlayer::Start(Make(object, LocalPosition, to, seconds));
}

Tween Tween::LocalMoveX(SceneObject& object, float to, float seconds) {
    return AlongAxis(object, LocalPosition, Horizontal, to, seconds);
}

Tween Tween::LocalMoveY(SceneObject& object, float to, float seconds) {
    return AlongAxis(object, LocalPosition, Vertical, to, seconds);
}

Tween Tween::Scale(SceneObject& object, Vec2 to, float seconds) {
    return TweenPlayer::Start(Make(object, LocalScale, to, seconds));
}

Tween Tween::ScaleY(SceneObject& object, float to, float seconds) {
    return AlongAxis(object, LocalScale, Vertical, to, seconds);
}

Tween Tween::Scale(SceneObject& object, float to, float seconds) {
    // One number scales both axes alike, unlike `ScaleY`, which leaves the other axis alone.
    return Scale(object, Vec2(to), seconds);
}

Tween Tween::Rotate(SceneObject& object, float degrees, float seconds, RotateMode mode) {
    return Turning(object, Rotation, degrees, seconds, mode);
}

Tween Tween::LocalRotate(SceneObject& object, float degrees, float seconds, RotateMode mode) {
    return Turning(object, LocalRotation, degrees, seconds, mode);
}

Tween Tween::Path(SceneObject& object, std::vector<Vec2> points, float seconds, PathType type) {
    return Following(object, Position, std::move(points), seconds, type);
}

Tween Tween::LocalPath(SceneObject& object, std::vector<Vec2> points, float seconds, PathType type) {
    return Following(object, LocalPosition, std::move(points), seconds, type);
}

Tween Tween::Jump(SceneObject& object, Vec2 to, float height, int jumps, float seconds) {
    return Jumping(object, Position, to, height, jumps, seconds);
}

Tween Tween::LocalJump(SceneObject& object, Vec2 to, float height, int jumps, float seconds) {
    return Jumping(object, LocalPosition, to, height, jumps, seconds);
}

Tween Tween::PunchPosition(SceneObject& object, Vec2 punch, float seconds, int vibrato, float elasticity) {
    // The property is picked by whether the object has a `RectTransform` at this moment; `punch`
    // is then an offset in that property's own units.
    return Punching(object, OwnPosition(object), punch, seconds, vibrato, elasticity);
}

Tween Tween::PunchScale(SceneObject& object, Vec2 punch, float seconds, int vibrato, float elasticity) {
    return Punching(object, LocalScale, punch, seconds, vibrato, elasticity);
}

Tween Tween::ShakePosition(SceneObject& object, float strength, float seconds, int vibrato) {
    return Shaking(object, OwnPosition(object), strength, seconds, vibrato);
}

Tween Tween::Tint(Drawable& drawable, Color to, float seconds) {
    // Moves all four channels, so it also writes the alpha that `Fade` on the same drawable would
    // move.
    return OfField(drawable, drawable.color, to, seconds);
}

Tween Tween::Fade(Drawable& drawable, float alpha, float seconds) {
    return OfField(drawable, drawable.color.a, alpha, seconds);
}

Tween Tween::Fade(OpacityGroup& group, float alpha, float seconds) {
    return OfField(group, group.alpha, alpha, seconds);
}

Tween Tween::Fade(SceneObject& object, float alpha, float seconds) {
    OpacityGroup* group = object.Get<OpacityGroup>();
    // A missing group is added at once, not when the tween begins, and this function doesn't take
    // it away afterwards. The group is the owner, so removing it ends the fade.
    return Fade(group ? *group : object.Add<OpacityGroup>(), alpha, seconds);
}

Tween Tween::Value(const Tracked* owner, float from, float to, float seconds, std::function<void(float)> set) {
    // The start value comes from a getter that gives `from` each time, so nothing is read back
    // from what `set` writes to.
    return To(owner, [from] { return from; }, std::move(set), to, seconds);
}

// The functions are kept inside the channel. Whatever they capture by reference has to live as
// long as `owner`, since the owner's life is what ends the tween.
Tween Tween::To(const Tracked* owner, std::function<float()> get, std::function<void(float)> set, float to,
                float seconds) {
    return TweenPlayer::Start(Make(owner, Channel<float>(std::move(get), std::move(set)), Pack(to), seconds));
}

Tween Tween::To(const Tracked* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                float seconds) {
    return TweenPlayer::Start(Make(owner, Channel<Vec2>(std::move(get), std::move(set)), Pack(to), seconds));
}

}  // namespace glimmer::inline platform
