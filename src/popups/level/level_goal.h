#pragma once

#include <string_view>

#include "gameplay/level/level_info.h"
#include "platform/text/localization.h"

namespace glimmer::popups {

/// How a popup tells a mode's goal.
struct LevelGoal {
    gameplay::ModeGame mode;
    const char* icon;
    Phrase description;

    /// Null for a mode that has none.
    static const LevelGoal* Find(gameplay::ModeGame mode);
};

/// The mode whose goal is shown for a level file: a round field without its centre piece in place shows the mushroom.
/// `modeNumber` stands if the text names no mode.
gameplay::ModeGame ProcessGameDataFromString(std::string_view mapText, gameplay::ModeGame modeNumber = {});

}  // namespace glimmer::popups
