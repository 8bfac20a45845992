#include "tools/sounds/reverb.h"

#include <cmath>

namespace glimmer::sounds {
namespace {

// Primes, in samples, so that no two echoes keep coinciding.
constexpr size_t DiffuserLengths[] = {149, 353, 587};
constexpr size_t WallLengths[] = {1201, 1489, 1733, 2053, 2381, 2713, 3089, 3499};
constexpr float Diffusion = 0.62f;
constexpr float Brightness = 0.5f;
constexpr float EchoGain = 0.3f;

}  // namespace

void Reverb::Delay::Push(float sample) {
    samples[position] = sample;
    if (++position == samples.size()) position = 0;
}

Reverb::Reverb(double decaySeconds) {
    for (size_t i = 0; i < diffusers.size(); ++i) diffusers[i].samples.resize(DiffuserLengths[i]);
    for (size_t i = 0; i < walls.size(); ++i) {
        walls[i].samples.resize(WallLengths[i]);
        const double rounds = decaySeconds * SampleRate / static_cast<double>(WallLengths[i]);
        walls[i].feedback = static_cast<float>(std::pow(0.001, 1 / rounds));
    }
}

Frame Reverb::Process(Frame dry) {
    // All-pass filters smear each attack, so that its echoes are not heard one by one.
    float input = (dry.left + dry.right) / 2;
    for (Delay& diffuser : diffusers) {
        const float stored = input + Diffusion * diffuser.Oldest();
        input = diffuser.Oldest() - Diffusion * stored;
        diffuser.Push(stored);
    }

    float sum = 0;
    for (Delay& wall : walls) {
        wall.dulled += (wall.Oldest() * wall.feedback - wall.dulled) * Brightness;
        sum += wall.dulled;
    }

    // A Householder reflection shares every line's sound among all of them without adding energy.
    const float shared = sum * 2 / static_cast<float>(walls.size());
    Frame echo;
    for (size_t i = 0; i < walls.size(); ++i) {
        (i % 2 == 0 ? echo.left : echo.right) += walls[i].dulled * EchoGain;
        walls[i].Push(walls[i].dulled - shared + (i % 4 < 2 ? input : -input));
    }
    return echo;
}

}  // namespace glimmer::sounds
