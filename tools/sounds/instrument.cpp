/*
 * Synthesises notes from layers, each a wavetable tone or band-passed noise under its own
 * envelope. Play finds how long the longest layer sounds, makes a buffer of that length, and lets
 * each layer add itself to it. Level and pitch are worked out once per block of ControlFrames
 * samples: the level ramps across the block, the pitch holds still. Rendering leaves the layers
 * unchanged, as phase and filter state last for one Render; only the caller's Chance moves on
 * between notes.
 */
#include "tools/sounds/instrument.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sounds/notation.h"
#include "tools/sounds/track.h"

namespace glimmer::sounds {
namespace {

using std::numbers::pi;

constexpr size_t WaveLength = 2048;
constexpr size_t ControlFrames = 16;  // envelopes and pitch are worked out once in so many samples
// exp(-6) is about 0.0025, or -52 dB.
constexpr double RingOut = 6;         // decay times until a struck layer is inaudible
constexpr double HighestHertz = 16000;

/// Rises from 0 to 1 with no corner at either end, and so with no click.
double Ease(double progress) {
    const double x = std::clamp(progress, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

// The words after the first are the strengths of harmonics 1, 2 and so on: "tone 1 0 0.5" is a
// fundamental with its third harmonic at half strength, and "tone" alone a pure sine. The one
// sample beyond the cycle repeats its start, so that interpolation can read `index + 1` without
// wrapping.
std::vector<float> BuildWave(const Line& line) {
    std::vector<float> wave(WaveLength + 1);
    for (size_t harmonic = 1; harmonic < std::max<size_t>(line.words.size(), 2); ++harmonic) {
        const double strength = line.words.size() == 1 ? 1 : line.NumberAt(harmonic);
        for (size_t i = 0; i < wave.size(); ++i) {
            wave[i] += static_cast<float>(strength * std::sin(2 * pi * static_cast<double>(harmonic * i) / WaveLength));
        }
    }
    return wave;
}

/// A state-variable band-pass, which stays stable while its centre sweeps.
class Band {
public:
    void Tune(double hertz, double focus) {
        // The tangent shoots up towards half the sample rate, hence the cap on the centre. Tune
        // must come before the first Filter, since a scale of 0 lets nothing through; later calls
        // keep the filter's state, so a sweep runs on smoothly.
        slope = std::tan(pi * std::min(hertz, HighestHertz) / SampleRate);
        scale = 1 / (1 + slope * (slope + 1 / focus));
    }

    // A sound at the centre comes out `focus` times as strong. Render filters twice and so divides
    // by `focus` squared.
    double Filter(double input) {
        const double band = scale * (first + slope * (input - second));
        first = 2 * band - first;
        second += 2 * slope * band;
        return band;
    }

private:
    double slope = 0, scale = 0, first = 0, second = 0;
};

}  // namespace

Layer::Layer(const Line& line)
    : isNoise(line.Word(0) == "noise"),
      ratio(line.Number("ratio", 1)),
      gain(line.Number("gain", 1)),
      attack(line.Number("attack", 0.004)),
      decay(line.Number("decay", 0)),
      release(line.Number("release", 0)),
      bend(line.Number("bend", 0)),
      bendTime(line.Number("bendTime", 0.03)),
      vibrato(line.Number("vibrato", 0)),
      tremolo(line.Number("tremolo", 0)),
      rate(line.Number("rate", 5)),
      focus(line.Number("focus", 1.5)) {
    line.Allow(
        {"ratio", "gain", "attack", "decay", "release", "bend", "bendTime", "vibrato", "tremolo", "rate", "focus"});
    if (!isNoise && line.Word(0) != "tone") line.Fail("a layer is a tone or a noise");
    if (decay <= 0 && release <= 0) line.Fail("a layer needs a decay or a release, or it never ends");
    // The first three are divisors in Level, Frequency and Tune, and a ratio of 0 would bring the
    // frequency, another divisor for noise, to 0.
    if (std::min({attack, bendTime, focus, ratio}) <= 0) line.Fail("attack, bendTime, focus and ratio must be above 0");
    if (!isNoise) wave = BuildWave(line);
    // Strengths of 0 count too. The floor of 1 is for a line with no strengths.
    highestHarmonic = std::max(1.0, static_cast<double>(line.words.size() - 1));
}

double Layer::Seconds(const Note& note) const {
    return release > 0 ? note.seconds + release : attack + decay * RingOut;
}

double Layer::Level(const Note& note, double time) const {
    // The second Ease counts back from the layer's end, so the level reaches 0 just there. As the
    // two are multiplied, a note too short for both still has no jump. Without a release, the
    // constructor has made sure that decay is above 0.
    double level = gain * Ease(time / attack) * Ease((Seconds(note) - time) / (release > 0 ? release : decay));
    if (decay > 0) level *= std::exp(-std::max(time - attack, 0.0) / decay);
    // Tremolo only dips: at 0.4 the level swings between 1 and 0.6 of itself.
    if (tremolo > 0) level *= 1 - tremolo * (1 - std::cos(2 * pi * rate * time)) / 2;
    return level;
}

double Layer::Frequency(const Note& note, double time) const {
    // Everything is added in semitones before Hertz, so a depth is the same interval at any pitch.
    // The slide is complete when the hold ends and stays there through the release, while the bend
    // starts at its full depth and has 37% left after `bendTime`.
    double pitch = note.pitch + note.slide * std::min(time / note.seconds, 1.0);
    if (bend != 0) pitch += bend * std::exp(-time / bendTime);
    if (vibrato != 0) pitch += vibrato * std::sin(2 * pi * rate * time);
    return Hertz(pitch) * ratio;
}

void Layer::Render(const Note& note, Chance& chance, std::span<float> out) const {
    // An overtone that high would fold back as an unrelated whistle.
    if (!isNoise && Hertz(note.pitch + std::max(note.slide, 0.0)) * ratio * highestHarmonic > SampleRate / 2.0) return;

    const size_t length = std::min(out.size(), FrameAt(Seconds(note)));
    Band band, secondBand;
    double phase = 0, level = 0;
    for (size_t start = 0; start < length; start += ControlFrames) {
        const size_t end = std::min(start + ControlFrames, length);
        // The block's end, because the level ramps from where the last block left it to its value
        // here. From 0 to 0.32 over 16 samples is 0.02 a sample; a shorter last block divides by
        // its own length and so still arrives.
        const double time = static_cast<double>(end) / SampleRate;
        const double hertz = Frequency(note, time);
        const double ramp = (Level(note, time) - level) / static_cast<double>(end - start);
        if (isNoise) {
            // The power of white noise in a band grows with the band's width, `hertz / focus`, so
            // the make-up gain goes by the root of its inverse: a quarter of the frequency needs
            // twice the gain.
            band.Tune(hertz, focus);
            secondBand.Tune(hertz, focus);
            // Makes any band of noise about as strong as a tone of the same gain.
            const double makeUp = std::sqrt(SampleRate * focus / hertz) / (focus * focus);
            for (size_t i = start; i < end; ++i, level += ramp) {
                out[i] += static_cast<float>(secondBand.Filter(band.Filter(chance.Next())) * makeUp * level);
            }
        } else {
            const double stride = hertz * WaveLength / SampleRate;
            for (size_t i = start; i < end; ++i, level += ramp) {
                // Phase 3.25 mixes three quarters of sample 3 with a quarter of sample 4. The
                // phase carries over from block to block, so a change of pitch makes no jump in
                // the wave.
                const auto index = static_cast<size_t>(phase);
                const double between = phase - static_cast<double>(index);
                out[i] += static_cast<float>((wave[index] + (wave[index + 1] - wave[index]) * between) * level);
                phase += stride;
                while (phase >= WaveLength) phase -= WaveLength;
            }
        }
    }
}

Instrument::Instrument(const Block& block) {
    block.head.Allow({});
    for (const Line& line : block.body) layers.emplace_back(line);
}

std::vector<float> Instrument::Play(const Note& note, Chance& chance) const {
    double seconds = 0;
    for (const Layer& layer : layers) seconds = std::max(seconds, layer.Seconds(note));
    std::vector<float> samples(FrameAt(seconds));
    // Noise layers draw from the same Chance one after another, so reordering the layers changes
    // their noise.
    for (const Layer& layer : layers) layer.Render(note, chance, samples);
    return samples;
}

}  // namespace glimmer::sounds
