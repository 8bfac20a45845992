#pragma once

#include <array>
#include <vector>

#include "tools/sounds/track.h"

namespace glimmer::sounds {

/// A soft room: delay lines of unrelated lengths that feed one another and lose treble on every round.
class Reverb {
public:
    explicit Reverb(double decaySeconds);

    /// Takes the next frame of dry sound and gives the next frame of echo.
    Frame Process(Frame dry);

private:
    struct Delay {
        std::vector<float> samples;
        size_t position = 0;
        float feedback = 0;
        float dulled = 0;

        float Oldest() const { return samples[position]; }
        void Push(float sample);
    };

    std::array<Delay, 3> diffusers;
    std::array<Delay, 8> walls;
};

}  // namespace glimmer::sounds
