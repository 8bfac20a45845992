#pragma once

#include "platform/widgets/widget.h"

namespace glimmer::ui {

/// Text in a balloon whose tail leaves from that point of its edge: `Anchor::Bottom`, `Anchor::Left`, `{0.2f, 1}`...
Widget SpeechBubble(Caption caption, Vec2 tail = Anchor::Bottom);
Widget SpeechBubble(Widget content, Vec2 tail = Anchor::Bottom);

/// A hand that taps again and again; its fingertip is the object's position. Bind a `Ref<HandView>` to aim it.
Widget TutorialHand();

class HandView final : public Component {
public:
    /// Stays on `object`, a widget or a sprite, as that moves; on a widget, at that point of it, from its bottom left.
    void PointAt(SceneObject& object, Vec2 point = Anchor::Center) {
        target = object;
        targetPoint = point;
    }
    void LateUpdate() override;

private:
    Ref<SceneObject> target;
    Vec2 targetPoint = Anchor::Center;
};

/// Dims the screen and stops the pointer, except in one soft-edged hole. Bind a `Ref<Spotlight>` to place that.
Widget TutorialMask();

class Spotlight final : public HitArea {
public:
    /// Whether taps in the hole reach what is under it.
    bool letsTapsThrough = true;

    /// Stays around `widget` as that moves.
    void Reveal(SceneObject& widget, float margin = 24);
    void RevealWorldRect(const Rect& area);
    void CloseHole();

    bool Contains(Vec2 localPoint) const override;
    void Paint(Painter& painter) override;

private:
    std::optional<Rect> Hole() const;

    Ref<SceneObject> target;
    float targetMargin = 0;
    std::optional<Rect> worldHole;
};

}  // namespace glimmer::ui
