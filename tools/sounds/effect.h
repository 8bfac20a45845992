#pragma once

#include "tools/sounds/library.h"
#include "tools/sounds/track.h"

namespace glimmer::sounds {

/// An effect is as loud as its loudest stretch of this length.
constexpr double EffectLoudnessSeconds = 0.15;

Track RenderEffect(const Block& recipe, const Library& library);

}  // namespace glimmer::sounds
