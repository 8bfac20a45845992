#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/runtime/math.h"
#include "tools/driver/arguments.h"
#include "tools/driver/driver.h"

namespace glimmer::driver {

/// Adds its fields to `answer`, and throws to fail.
using Command = std::function<void(Driver& driver, Arguments& arguments, Json& answer)>;
using Commands = std::map<std::string, Command>;

/// A command that takes no arguments.
Command Plain(void (*action)(Driver& driver, Json& answer));

/// Time, storage, network and the application's life.
Commands DeviceCommands();
/// Looking, waiting and touching.
Commands ScreenCommands();
/// Looking at the field.
Commands LevelCommands();
/// Shooting, by hand and by the bot.
Commands ShotCommands();

/// Between the game's pixels, which count from the bottom, and the commands', which count from the top.
Vec2 Flipped(Vec2 pixel);

}  // namespace glimmer::driver
