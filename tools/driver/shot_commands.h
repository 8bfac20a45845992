#pragma once

#include <limits>

#include "tools/bot/bot.h"
#include "tools/driver/driver.h"

/// A hand on the launcher, for the commands and for tools that play many levels.
namespace glimmer::driver {

/// Presses where the aim points that way (0 is up, positive to the right), and holds until it is steady.
void Aim(Driver& driver, float degrees);
/// Aims and lets go. False if no ball flew.
bool Shoot(Driver& driver, float degrees);
/// Taps the launcher.
void Swap(Driver& driver);

/// Lets the bot play by those three until the level ends, a popup opens or `mostShots` are spent, and gives the number
/// of shots. The last one's turn is over by then. Throws if the game stops taking shots.
int Autoplay(Driver& driver, bot::Bot& player, int mostShots = std::numeric_limits<int>::max());

}  // namespace glimmer::driver
