#pragma once

#include "platform/runtime/component.h"

namespace glimmer::shooting {

/// The meters go on `canvas`.
void AddSideBoosters(SceneObject& root, SceneObject& canvas);

}  // namespace glimmer::shooting
