#pragma once

#include <string>

#include "foundation/audio/audio_names.h"
#include "gameplay/balls/ball_color.h"
#include "platform/text/localization.h"

namespace glimmer::shooting {

/// Who brings a side booster, and what the shop says of it.
struct SideBoosterLook {
    gameplay::BallColor color;
    const char* figure;
    GameAudioNames sound;
    Phrase name, description;

    std::string Ball() const { return "balls/side_booster_" + EnumName(color); }
    std::string Meter() const { return "field/meter_" + EnumName(color); }

    /// By the plain colour that fills it. Any other throws `std::out_of_range`.
    static const SideBoosterLook& Of(gameplay::BallColor color);
};

}  // namespace glimmer::shooting
