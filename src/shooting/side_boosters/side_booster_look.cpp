/*
 * Keeps one table of figures, sounds and texts for the four side boosters, and finds a row by its
 * plain colour.
 */
#include "shooting/side_boosters/side_booster_look.h"

#include <stdexcept>

namespace glimmer::shooting {

const SideBoosterLook& SideBoosterLook::Of(gameplay::BallColor color) {
    using gameplay::BallColor;
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid and callers may hold on to it.
    static const SideBoosterLook looks[] = {
        {BallColor::red, "ladybird", GameAudioNames::SideCharacterRed, Phrase("LADYBIRD BLAST"),
         Phrase("Pops all the bubbles around it!")},
        {BallColor::green, "frog", GameAudioNames::SideCharacterGreen, Phrase("FROG LEAP"),
         Phrase("Pops bubbles in a V shape!")},
        {BallColor::blue, "owl", GameAudioNames::SideCharacterBlue, Phrase("OWL FLIGHT"),
         Phrase("Pops a column of bubbles!")},
        {BallColor::yellow, "snail", GameAudioNames::SideCharacterYellow, Phrase("SNAIL DASH"),
         Phrase("Pops two whole rows!")},
    };
    for (const SideBoosterLook& look : looks) {
        if (look.color == color) return look;
    }
    // A side booster's own kind, such as `SideBoosterRed`, ends here too: rows are found by the
    // colour that fills the meter, not by the ball it gives.
    throw std::out_of_range("color: Unexpected Ball Color: " + EnumName(color));
}

}  // namespace glimmer::shooting
