#pragma once

#include "platform/text/json_value.h"

/// What the driver knows of this game's own classes.
namespace glimmer::driver {

/// The answer to `state`.
Json GameState();
/// Whether the game waits for the player: to shoot, to answer a popup, or on the idle menu or map.
bool IsWaitingForPlayer();

}  // namespace glimmer::driver
