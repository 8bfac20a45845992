#pragma once

#include "platform/runtime/component.h"

// The words that cross the level screen. None of them takes the pointer.
namespace glimmer::gameplay {

/// With fireworks. Its animator's one clip brings it in and takes it out again.
Template LevelClearedBanner();
/// Made hidden; it slides through each time it is shown.
Template OutOfMovesBanner();
/// Made hidden; each time it is shown it drops from under the top bar, and goes again by itself.
Template DoubleScoreBanner();
/// A label, and the `TweenSequence` that pops it.
Template ComboText();

}  // namespace glimmer::gameplay
