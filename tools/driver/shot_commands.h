#pragma once

#include "tools/driver/driver.h"

/// A hand on the launcher, for the commands and for tools that play many levels.
namespace glimmer::driver {

/// Presses where the aim points that way (0 is up, positive to the right), and holds until it is steady.
void Aim(Driver& driver, float degrees);
/// Aims and lets go. False if no ball flew.
bool Shoot(Driver& driver, float degrees);
/// Taps the launcher.
void Swap(Driver& driver);

}  // namespace glimmer::driver
