#pragma once

#include "platform/runtime/component.h"

namespace glimmer::gameplay {

/// The score, the combo with its bees, the pots and all that the level screen shows of them. After the field and the
/// launcher.
void AddHud(SceneObject& root);

}  // namespace glimmer::gameplay
