#pragma once

#include "platform/runtime/scene_object.h"
#include "tools/driver/driver.h"

namespace glimmer::driver {

/// What a tutorial in the level's opening is waiting for the player to tap, if anything.
Ref<SceneObject> TutorialButton();

/// Sees the level's opening out, with a tap on each such button.
void PassTutorials(Driver& driver);

/// Stores the boosters' tutorials as done, and a tutorial record in which no level has one. What is stored already
/// stays.
void SkipTutorials();

}  // namespace glimmer::driver
