#pragma once

#include <string_view>

#include "tools/sounds/script.h"

namespace glimmer::sounds {

constexpr int Octave = 12;

/// Pitches count semitones: 60 is middle C. `name` reads like "C4", "F#5" or "Bb3".
int ParsePitch(std::string_view name, const Line& line);
double Hertz(double pitch);

struct Chord {
    int root = 0;  ///< Semitones above C; the others are semitones above the root.
    int third = 4;
    int fifth = 7;
    int seventh = Octave;  ///< A plain triad doubles its root.

    /// `name` reads like "C", "F#m", "G7", "Fmaj7", "Am7" or "Dsus".
    static Chord Parse(std::string_view name, const Line& line);

    /// Semitones above the root of degree 1, 3, 5 or 7, or of the same an octave up: 8, 10, 12, 14 and so on.
    int Interval(std::string_view degree, const Line& line) const;
};

}  // namespace glimmer::sounds
