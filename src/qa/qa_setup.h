#pragma once

#include "platform/runtime/scene_object.h"

namespace glimmer::qa {

/// The testers' popups, for the catalogue.
void RegisterQaPopups();
/// The test panel's component, its invisible buttons and its Show button, in every scene.
void AddTestTools(SceneObject& root);

}  // namespace glimmer::qa
