#pragma once

#include "gameplay/level/level_initializer.h"
#include "platform/runtime/scenes.h"

namespace glimmer::app {

/// `LauncherOnly` is for tools that measure levels: no curtain, offer, gift or tutorial comes before the first shot.
enum class Opening { Whole, LauncherOnly };

SceneRecipe GameScene(gameplay::LevelInitializer::Source level = gameplay::LevelInitializer::ChosenLevelText,
                      Opening opening = Opening::Whole);

}  // namespace glimmer::app
