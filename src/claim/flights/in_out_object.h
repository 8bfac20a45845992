#pragma once

#include <vector>

#include "platform/animation/tween.h"
#include "platform/runtime/component.h"

namespace glimmer::inline platform {
class Drawable;
class TextRenderer;
}  // namespace glimmer::inline platform

namespace glimmer::claim {

/// Supplies what flies: either its children, a stack of like icons that are used in rotation, or itself, one icon with
/// the amount written on it. Nothing is made for a flight.
class InOutObject final : public Component {
public:
    static constexpr int MostCopies = 20;

    bool isStackable = false;
    /// The amount is minutes.
    bool isUnlimited = false;
    /// Of a single visual. The label may be empty.
    Ref<TextRenderer> inoutText;
    Ref<Drawable> inoutImage, inoutUnlimitedIcon;

    bool IsStackable() const { return isStackable; }
    /// The copies of a stack are shown at scale 0, to wait for their turn.
    std::vector<Ref<SceneObject>> GetInOuts(int amount);
    std::vector<Ref<SceneObject>> GetInoutStack(int amount);
    static int GetStackableInOutCountByAmount(int amount);

    void SetText(int amount);
    void SetActiveInOut(bool status);
    void SetAlpha(float alpha);
    Tween DoFadeForUnStackable(float endValue, float duration);

    /// For a copy of either form.
    void ShowCopy(SceneObject& copy, bool shown);
    Tween FadeCopy(SceneObject& copy, float endValue, float duration);

private:
    std::vector<Drawable*> Faces() const;

    int inOutIndex = 0;
};

}  // namespace glimmer::claim
