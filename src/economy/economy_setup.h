#pragma once

#include "platform/runtime/scene_object.h"

namespace glimmer::economy {

/// The economy record, the wallet and the lives, in that order. They stay for the whole run, and need the clocks.
void AddEconomy(SceneObject& root);

}  // namespace glimmer::economy
