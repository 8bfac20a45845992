#pragma once

#include "platform/widgets/widget.h"

namespace glimmer::popups {

/// An earned star, built hidden. When first shown it waits its turn, then drops onto its place with a burst and its
/// sound, and shakes `shaken`.
Widget WinStar(int index, Ref<SceneObject>* shaken);

/// Falls over the whole screen for a few seconds.
Widget ConfettiShower();

}  // namespace glimmer::popups
