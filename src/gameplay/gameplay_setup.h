#pragma once

#include "gameplay/level/level_initializer.h"
#include "platform/runtime/task.h"

namespace glimmer::gameplay {

/// Rasterises the coming level's backdrop while the old scene still runs.
Task<> PrepareGameField();

/// The camera (on the object "Main Camera"), the backdrop, the walls, the field and the managers of a level. It comes
/// first in the game scene: the level is read and built when these start. While the scene is being built no singleton
/// slot is filled yet, so what follows finds them with `root.GetInChildren`.
void AddGameField(SceneObject& root, LevelInitializer::Source source);

}  // namespace glimmer::gameplay
