#pragma once

#include <functional>

#include "platform/runtime/enum.h"

namespace glimmer::ui {

/// A harder level dresses the popups around it in a look of its own.
enum class LevelType { Normal, Hard, VeryHard };

/// The level that is open, for the folders below those that read its data.
struct PlayedLevel {
    /// Written by the level's data as the level opens.
    static inline LevelType type = LevelType::Normal;
    /// The crown's number as the level starts; the crown answers from the moment the game is composed.
    static inline std::function<int()> crownNumber = [] { return 0; };
};

}  // namespace glimmer::ui
