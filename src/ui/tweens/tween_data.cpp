/*
 * Turns step descriptions into tweens and strings them into one sequence. `GetTween` chooses the
 * object, `BareTween` builds the change for the step's kind, and callback and easing are added
 * last. Positions and random heights are read while building, so an offset counts from where the
 * object stands then, not from where earlier steps will leave it.
 */
#include "ui/tweens/tween_data.h"

#include "platform/graphics/sprite_renderer.h"
#include "platform/runtime/random.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"

namespace glimmer::ui {
namespace {

Drawable* VisualOf(const SceneObject& object, TweenData::VisualType type) {
    switch (type) {
        case TweenData::VisualType::Image: return object.Get<Image>();
        case TweenData::VisualType::Sprite: return object.Get<SpriteRenderer>();
        case TweenData::VisualType::TMP: return object.Get<Label>();
        // Null stands both for a missing component and for a kind without a drawable, such as
        // `Group`; tints and fades of a drawable then become an empty tween.
        default: return nullptr;
    }
}

Vec2 LocalFromAnchored(SceneObject& object, Vec2 anchored) {
    const auto* rect = object.Get<RectTransform>();
    if (!rect) return anchored;
    // Adds the anchored distance still to go to the local position: from anchored x 10 to 30 is
    // 20, so local x 110 becomes 130. Without a `RectTransform` the vector is taken as local
    // already.
    const Vec2 way = anchored - rect->AnchoredPosition();
    return object.LocalPosition() + way;
}

Tween MoveTween(const TweenData& step, SceneObject& object, Vec2 vector) {
    switch (step.moveType) {
        case TweenData::MoveType::Absolute:
            return Tween::LocalMove(object, LocalFromAnchored(object, vector), step.duration);
        case TweenData::MoveType::Offset:
            return Tween::LocalMove(object, object.LocalPosition() + vector, step.duration);
        // The target's position is read once, so the tween does not follow a target that moves
        // later. `targetTransform` must be set.
        case TweenData::MoveType::Target: return Tween::Move(object, step.targetTransform->Position(), step.duration);
    }
    return {};
}

Tween BareTween(const TweenData& step, SceneObject& object) {
    using enum TweenData::TweenType;
    const Vec2 vector(step.targetVector.x, step.targetVector.y);
    Drawable* visual = VisualOf(object, step.targetVisual);
    switch (step.tweenType) {
        case Move: return MoveTween(step, object, vector);
        case Rotate: return Tween::Rotate(object, step.targetVector.z, step.duration, RotateMode::Full);
        case Scale: return Tween::Scale(object, vector, step.duration);
        case Color: return visual ? Tween::Tint(*visual, step.targetColor, step.duration) : Tween();
        case Fade:
            // A group fade works on the object itself and needs no drawable.
            if (step.targetVisual == TweenData::VisualType::Group)
                return Tween::Fade(object, step.alpha, step.duration);
            return visual ? Tween::Fade(*visual, step.alpha, step.duration) : Tween();
        case Jump: {
            // Drawn once per build, so replaying the same sequence repeats the same height.
            const float height = Random::Looks().Range(step.jumpPowerRange.x, step.jumpPowerRange.y);
            return Tween::LocalJump(object, LocalFromAnchored(object, vector), height, 1, step.duration);
        }
    }
    return {};
}

}  // namespace

Tween TweenData::GetTween(SceneObject* target) const {
    // A given target overrides `objectToTween`, so one description can serve several objects;
    // without one, `objectToTween` must be set.
    const Tween tween = BareTween(*this, target ? *target : *objectToTween);
    if (callback) tween.OnStepComplete(callback);
    return useCurve ? tween.SetEase(curve) : tween.SetEase(ease);
}

Tween TweenDataList::BuildSequence(const Tracked& owner, SceneObject* target) const {
    // Returned paused, so the caller has to play it, and with auto-kill off it remains for replay
    // after it ends.
    const Tween sequence = Tween::Sequence(&owner).Pause().SetAutoKill(false);
    for (const TweenData& step : TweenDatas) {
        const Tween tween = step.GetTween(target);
        // `join` wins when both flags are set, and `insertPoint` is then ignored.
        if (step.join) {
            sequence.Join(tween);
        } else if (step.insert) {
            sequence.Insert(step.insertPoint, tween);
        } else {
            sequence.Append(tween);
        }
    }
    return sequence;
}

}  // namespace glimmer::ui
