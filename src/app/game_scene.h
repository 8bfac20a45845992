#pragma once

#include "gameplay/level/level_initializer.h"
#include "platform/runtime/scenes.h"

namespace glimmer::app {

SceneRecipe GameScene(gameplay::LevelInitializer::Source level = gameplay::LevelInitializer::ChosenLevelText);

}  // namespace glimmer::app
