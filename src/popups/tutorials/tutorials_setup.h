#pragma once

#include "platform/runtime/scene_object.h"

namespace glimmer::popups {

/// The tutorial popups, the goal bar and its offers, and the hint over the pre-level popup.
void RegisterTutorials();

/// The game scene's `PreTutorial` and `GameTutorial`, both steps of its opening.
void AddTutorials(SceneObject& root);

}  // namespace glimmer::popups
