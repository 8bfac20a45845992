#pragma once

#include "platform/text/json_value.h"

/// What the driver knows of a running level.
namespace glimmer::driver {

bool IsInLevel();
/// Adds the level's fields to the answer to `state`.
void AddLevelState(Json& state);
/// Whether play is on, the last shot has been worked out and the field has stopped scrolling.
bool IsLevelWaitingForShot();

}  // namespace glimmer::driver
