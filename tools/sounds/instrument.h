#pragma once

#include <span>
#include <vector>

#include "tools/sounds/chance.h"
#include "tools/sounds/script.h"

namespace glimmer::sounds {

struct Note {
    double pitch = 0;
    double seconds = 0;  ///< How long it is held; a struck layer rings out regardless.
    double slide = 0;    ///< Semitones travelled in that time.
};

/// One oscillator with its envelope. Times are seconds, depths semitones, rates hertz.
struct Layer {
    explicit Layer(const Line& line);

    /// How long the layer sounds for that note.
    double Seconds(const Note& note) const;
    void Render(const Note& note, Chance& chance, std::span<float> out) const;

    bool isNoise;
    std::vector<float> wave;  ///< One cycle of a tone.
    double highestHarmonic = 1;
    double ratio, gain;
    double attack, decay, release;
    double bend, bendTime;
    double vibrato, tremolo, rate;
    double focus;  ///< The quality factor of the band that noise is heard through.

private:
    double Level(const Note& note, double time) const;
    double Frequency(const Note& note, double time) const;
};

class Instrument {
public:
    explicit Instrument(const Block& block);

    std::vector<float> Play(const Note& note, Chance& chance) const;

private:
    std::vector<Layer> layers;
};

}  // namespace glimmer::sounds
