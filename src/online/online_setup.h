#pragma once

#include "platform/runtime/scene_object.h"

namespace glimmer::online {

/// The game server's start-up, which lives for the whole run: placed once, in the menu, after the remote
/// configuration that it waits for. Its settings are "gameServer.*".
void AddOnline(SceneObject& root);

}  // namespace glimmer::online
