/*
 * Declares the call that adds the gift objects; each call adds a new set.
 */
#pragma once

#include "platform/runtime/component.h"

namespace glimmer::shooting {

void AddPrePlayGifts(SceneObject& root);

}  // namespace glimmer::shooting
