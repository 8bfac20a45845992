#pragma once

#include "platform/runtime/scenes.h"

/// What stands in each scene. Components are created, enabled and started in the order in which they are listed.
namespace glimmer::app {

SceneRecipe MenuScene();
SceneRecipe MapScene();
SceneRecipe RewardMapScene();

}  // namespace glimmer::app
