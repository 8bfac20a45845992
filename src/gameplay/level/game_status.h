#pragma once

#include "platform/runtime/enum.h"

namespace glimmer::gameplay {

/// The player may aim and throw only while `Playing`.
enum class GameStatus { Paused, Playing, GameTutorial, PreTutorial, Crown, Win, Lose };

}  // namespace glimmer::gameplay
