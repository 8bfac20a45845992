#pragma once

#include "platform/animation/animator.h"

namespace glimmer::inline foundation {

namespace AnimatorExtensions {

/// Seconds; `defaultValue` when the animator has no clip.
inline float GetCurrentClipLength(const Animator& animator, float defaultValue) {
    return animator.CurrentClip().empty() ? defaultValue : animator.CurrentLength();
}

}  // namespace AnimatorExtensions

}  // namespace glimmer::inline foundation
