/*
 * Stops the tweens on a popup and starts its way in or out, giving 0 seconds when it has none.
 */
#include "ui/popup_stack/popup.h"

#include "ui/popup_stack/popup_animation.h"

namespace glimmer::ui {

float Popup::PlayPopInAnimation(SceneObject& shown) const {
    Tween::KillAll(shown);
    // Clears what an earlier way out left, such as scale 0.7 and alpha 0, in case the way in has
    // no start pose.
    PopupAnimation::Pose().Apply(shown);
    return motion.popInAnimation ? motion.popInAnimation->PlayAnimation(shown) : 0;
}

float Popup::PlayPopOutAnimation(SceneObject& shown) const {
    Tween::KillAll(shown);
    return motion.popOutAnimation ? motion.popOutAnimation->PlayAnimation(shown) : 0;
}

}  // namespace glimmer::ui
