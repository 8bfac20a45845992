#pragma once

#include "gameplay/level/level_initializer.h"

namespace glimmer::gameplay {

/// The camera (on the object "Main Camera"), the backdrop, the walls, the field and the managers of a level.
/// Comes first in the game scene, for the level is read and built when these start.
void AddGameField(SceneObject& root);
/// The same for a level from somewhere other than the player's choice.
void AddGameField(SceneObject& root, LevelInitializer::Source source);

}  // namespace glimmer::gameplay
