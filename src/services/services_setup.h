#pragma once

#include "platform/runtime/scene_object.h"

namespace glimmer::services {

/// Remote configuration, analytics, attribution and the test log. They stay for the whole run, and need the economy.
/// The fetch ends a frame after the scene has started at the earliest, so no manager of that scene misses it.
void AddServices(SceneObject& root);

}  // namespace glimmer::services
