/*
 * Turns lists of tween steps into the ways popups come and go. `PlayAnimation` applies the start
 * pose, if there is one, builds a new sequence on the given object, starts it and gives its
 * length. The animations behind `Pop`, `Fade` and `Slide` are shared statics, so `duration`
 * belongs to the latest build and not to one popup.
 */
#include "ui/popup_stack/popup_animation.h"

#include "platform/widgets/canvas.h"
#include "platform/widgets/rect_transform.h"
#include "ui/popup_stack/popup.h"

namespace glimmer::ui {
namespace {

constexpr float InSeconds = 0.3f, OutSeconds = 0.15f;
constexpr float SlideDistance = 700;

TweenData ScaleTo(float scale, float seconds, Ease ease) {
    return {
        .tweenType = TweenData::TweenType::Scale, .targetVector = {scale, scale}, .ease = ease, .duration = seconds};
}

TweenData MoveTo(float y, float seconds, Ease ease) {
    return {.targetVector = {0, y}, .ease = ease, .duration = seconds};
}

// Lasts 0.15 s on the way in too: with `Pop` the popup is opaque halfway through its 0.3 s of
// growth.
TweenData JoinedFade(float alpha) {
    return {.tweenType = TweenData::TweenType::Fade,
            .targetVisual = TweenData::VisualType::Group,
            .alpha = alpha,
            .duration = OutSeconds,
            .join = true};
}

}  // namespace

void PopupAnimation::Pose::Apply(SceneObject& object) const {
    RectTransform::Of(object).SetAnchoredPosition(offset);
    object.SetLocalScale(scale);
    // An object without a group is still moved and scaled; only the alpha is skipped.
    if (auto* group = object.Get<OpacityGroup>()) group->alpha = alpha;
}

Tween PopupAnimation::BuildAnimation(SceneObject& shown) const {
    const Tween sequence = tweenAnimation.BuildSequence(shown, &shown);
    duration = sequence.Duration();
    return sequence;
}

float PopupAnimation::PlayAnimation(SceneObject& shown) const {
    if (start) start->Apply(shown);
    // The build also sets `duration`, without which the next line would throw.
    BuildAnimation(shown).SetAutoKill(true).Restart();
    return GetDuration();
}

Affine PopupAnimation::RestingPlace(SceneObject& shown) {
    const Vec2 position = shown.LocalPosition(), scale = shown.LocalScale();
    // Takes the animation's offset and scale away, reads the transform and puts both back, so it
    // can be asked in the middle of a play. With a local y of -600 and an anchored y of -700, the
    // resting y is -600 + 700 = 100.
    shown.SetLocalPosition(position - RectTransform::Of(shown).AnchoredPosition());
    shown.SetLocalScale(1);
    const Affine place = shown.ToWorld();
    shown.SetLocalPosition(position);
    shown.SetLocalScale(scale);
    return place;
}

float PopupAnimation::GetDuration() const {
    if (!duration) throw std::logic_error("Build animation first!");
    return *duration;
}

PopupMotion PopupMotion::Pop() {
    // Static because the returned `PopupMotion` holds plain pointers to it.
    static const PopupAnimation in({"Pop in", {ScaleTo(1, InSeconds, Ease::OutBack), JoinedFade(1)}},
                                   PopupAnimation::Pose{.scale = 0.6f, .alpha = 0});
    // Has no start pose, so a popup closed while it still grows shrinks from its present size.
    static const PopupAnimation out({"Pop out", {ScaleTo(0.7f, OutSeconds, Ease::InBack), JoinedFade(0)}});
    return {&in, &out};
}

PopupMotion PopupMotion::Fade() {
    static const PopupAnimation in({"Fade in", {JoinedFade(1)}}, PopupAnimation::Pose{.alpha = 0});
    static const PopupAnimation out({"Fade out", {JoinedFade(0)}});
    return {&in, &out};
}

PopupMotion PopupMotion::Slide() {
    static const PopupAnimation in({"Slide in", {MoveTo(0, InSeconds, Ease::OutCubic), JoinedFade(1)}},
                                   PopupAnimation::Pose{.offset = {0, -SlideDistance}, .alpha = 0});
    static const PopupAnimation out({"Slide out", {MoveTo(-SlideDistance, OutSeconds, Ease::InQuad), JoinedFade(0)}});
    return {&in, &out};
}

}  // namespace glimmer::ui
