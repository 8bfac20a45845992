#pragma once

#include "platform/runtime/component.h"

namespace glimmer::ui {

/// Builds the curtain's clouds and its `LoadingObjectController` on `object`.
void BuildCloudCurtain(SceneObject& object);

}  // namespace glimmer::ui
