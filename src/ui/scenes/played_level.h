#pragma once

#include "platform/runtime/enum.h"

namespace glimmer::ui {

/// A harder level dresses the popups around it in a look of its own.
enum class LevelType { Normal, Hard, VeryHard };

/// The level that is open, for the folders below those that read its data.
struct PlayedLevel {
    /// Written by the level's data as the level opens.
    static inline LevelType type = LevelType::Normal;
};

}  // namespace glimmer::ui
