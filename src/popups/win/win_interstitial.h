#pragma once

#include "gameplay/ending/level_ending.h"

namespace glimmer::popups {

/// As the level-cleared banner shows, an interstitial if the pacing allows one here. Not on a level that a rating or
/// a booster's tutorial follows, nor on the reward map.
void TryShowWinInterstitial(const gameplay::LevelResult& result);

}  // namespace glimmer::popups
