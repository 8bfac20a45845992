/*
 * Keeps an on or off state, shows the object that belongs to it, and raises Changed when SetOn
 * alters it.
 */
#include "platform/widgets/toggle.h"

namespace glimmer::inline platform {

void Toggle::SetOn(bool value) {
    if (on == value) return;
    SetOnWithoutNotify(value);
    Changed.Raise(value);
}

void Toggle::SetOnWithoutNotify(bool value) {
    on = value;
    if (whenOn) whenOn->SetActive(on);
    if (whenOff) whenOff->SetActive(!on);
}

}  // namespace glimmer::inline platform
