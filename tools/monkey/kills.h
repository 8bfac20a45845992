#pragma once

#include <cstdint>

namespace glimmer::monkey {

/// Kills a game `count` times at random moments of play on one user folder. After each kill the disk must hold just
/// what the last frame committed, and each next start must be clean and keep every completed level and star. Prints a
/// line per failure and returns how many there were.
int KillRepeatedly(std::uint64_t seed, int count);

}  // namespace glimmer::monkey
