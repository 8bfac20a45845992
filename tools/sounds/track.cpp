/*
 * Builds a sound as stereo frames in memory. Add mixes notes in and lengthens the track as needed;
 * the other changing methods then work on the frames in place, so their order matters: Reverberate
 * adds the tail that CloseLoop or TrimTail deals with, and Normalise measures what is there when
 * it is called. Save writes the result without changing it.
 */
#include "tools/sounds/track.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <stdexcept>

#include "tools/sounds/reverb.h"

namespace glimmer::sounds {
namespace {

constexpr double PeakCeiling = 0.42;  // leaves room for a song and several effects at once
constexpr double TailFloor = 0.004;   // of the peak: -48 dB
constexpr double TailFadeSeconds = 0.04;

/// The share of the distance to its input that a one-pole low-pass covers each sample.
double Smoothing(double hertz) {
    return 1 - std::exp(-2 * std::numbers::pi * hertz / SampleRate);
}

float Height(Frame frame) {
    return std::max(std::abs(frame.left), std::abs(frame.right));
}

void Scale(Frame& frame, double gain) {
    frame.left *= static_cast<float>(gain);
    frame.right *= static_cast<float>(gain);
}

}  // namespace

void Track::Add(std::span<const float> samples, double seconds, double gain, double pan) {
    const size_t start = FrameAt(std::max(seconds, 0.0));
    if (frames.size() < start + samples.size()) frames.resize(start + samples.size());
    // The squares of cosine and sine add up to 1, so panning keeps the power: the middle gives
    // both sides 0.71, and -1 gives the left side everything.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * std::numbers::pi / 4;
    const auto left = static_cast<float>(gain * std::cos(angle));
    const auto right = static_cast<float>(gain * std::sin(angle));
    for (size_t i = 0; i < samples.size(); ++i) {
        frames[start + i].left += samples[i] * left;
        frames[start + i].right += samples[i] * right;
    }
}

void Track::Reverberate(double amount, double seconds) {
    frames.resize(frames.size() + FrameAt(seconds));
    Reverb room(seconds);
    for (Frame& frame : frames) {
        const Frame echo = room.Process(frame);
        frame.left += echo.left * static_cast<float>(amount);
        frame.right += echo.right * static_cast<float>(amount);
    }
}

void Track::CloseLoop(double seconds) {
    const size_t length = FrameAt(seconds);
    for (size_t i = length; i < frames.size(); ++i) {
        // The remainder lets a tail longer than the loop wrap more than once: with a length of
        // 100, frame 250 lands on 50. The length must not be 0.
        frames[i % length].left += frames[i].left;
        frames[i % length].right += frames[i].right;
    }
    frames.resize(length);
}

void Track::TrimTail() {
    const double floor = Peak() * TailFloor;
    size_t audible = frames.size();
    while (audible > 0 && Height(frames[audible - 1]) < floor) --audible;
    const size_t fade = FrameAt(TailFadeSeconds);
    // Keeps 40 ms, or 1764 frames, past the last audible one, adding silence if they are not
    // there, so that the fade spares the audible part.
    frames.resize(audible + fade);
    for (size_t i = 0; i < fade; ++i) Scale(frames[frames.size() - 1 - i], static_cast<double>(i) / fade);
}

void Track::Normalise(double loudness, double windowSeconds) {
    // The smaller gain wins: going from -20 to -26 dB asks for 0.50, but a peak of 0.9 allows only
    // 0.47. A silent track makes both infinite, so callers must rule it out.
    const double gain = std::min(std::pow(10, (loudness - Loudness(windowSeconds)) / 20), PeakCeiling / Peak());
    for (Frame& frame : frames) Scale(frame, gain);
}

double Track::Peak() const {
    float peak = 0;
    for (const Frame frame : frames) peak = std::max(peak, Height(frame));
    return peak;
}

double Track::Loudness(double windowSeconds) const {
    constexpr double TrebleLift = 0.6;  // +4 dB
    const double bassSmoothing = Smoothing(90), trebleSmoothing = Smoothing(1800);

    // Holds the power of the last window of frames. It starts as zeros, so a sound shorter than
    // the window counts as quieter.
    std::vector<float> power(FrameAt(windowSeconds));
    double bass = 0, belowTreble = 0, sum = 0, loudest = 0;
    size_t oldest = 0;
    for (const Frame frame : frames) {
        const double sample = (frame.left + frame.right) / 2;
        bass += (sample - bass) * bassSmoothing;
        belowTreble += (sample - belowTreble) * trebleSmoothing;
        const double weighted = sample - bass + TrebleLift * (sample - belowTreble);
        sum -= power[oldest];
        // Adds the rounded value that was stored, so that the same one is subtracted later.
        sum += power[oldest] = static_cast<float>(weighted * weighted);
        if (++oldest == power.size()) oldest = 0;
        loudest = std::max(loudest, sum);
    }
    return 10 * std::log10(loudest / static_cast<double>(power.size()));
}

void Track::Save(const std::filesystem::path& file) const {
    static_assert(std::endian::native == std::endian::little);
    std::vector<int16_t> samples;
    samples.reserve(frames.size() * 2);
    for (const Frame frame : frames) {
        samples.push_back(static_cast<int16_t>(std::lrint(frame.left * INT16_MAX)));
        samples.push_back(static_cast<int16_t>(std::lrint(frame.right * INT16_MAX)));
    }

    constexpr uint32_t FormatBytes = 16, HeaderBytesAfterSize = 36;
    constexpr uint16_t Pcm = 1, Channels = 2, FrameBytes = 4, Bits = 16;
    const auto dataBytes = static_cast<uint32_t>(frames.size() * FrameBytes);
    std::ofstream out(file, std::ios::binary);
    // Each field takes as many bytes as its type, so the types above are part of the format.
    const auto put = [&](const char* tag, auto... fields) {
        out << tag;
        (out.write(reinterpret_cast<const char*>(&fields), sizeof fields), ...);
    };
    put("RIFF", HeaderBytesAfterSize + dataBytes);
    put("WAVEfmt ", FormatBytes, Pcm, Channels, SampleRate, SampleRate * FrameBytes, FrameBytes, Bits);
    put("data", dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
    // Closing first flushes the file, so that a failed last write is noticed.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace glimmer::sounds
