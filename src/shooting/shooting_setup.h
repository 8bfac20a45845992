#pragma once

#include "platform/runtime/component.h"

namespace glimmer::shooting {

/// The launcher with its characters, the aim, and what moves the camera. The field must be in the scene already.
void AddShooting(SceneObject& root);

}  // namespace glimmer::shooting
