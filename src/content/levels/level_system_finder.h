#pragma once

#include <string_view>

#include "ui/scenes/played_level.h"

namespace glimmer::content {

/// How hard the open level is, as of the last `LoadDataFromLocal`. Call that whenever the open level changes.
class LevelSystemFinder {
public:
    /// The popups around the level read the same value.
    static inline ui::LevelType& LevelTypeEnum = ui::PlayedLevel::type;
    /// What a win's rewards are multiplied by; 0 before the first read.
    static inline int RewardMultiplier = 0;

    static void LoadDataFromLocal();
    /// Throws `FormatError` for a type that we don't know.
    static ui::LevelType ProcessGameDataFromEnum(std::string_view text);
    static int RewardMultiplierForLevelType();
};

}  // namespace glimmer::content
