#pragma once

#include <filesystem>
#include <span>
#include <vector>

namespace glimmer::sounds {

constexpr int SampleRate = 44100;

inline size_t FrameAt(double seconds) {
    return static_cast<size_t>(seconds * SampleRate + 0.5);
}

struct Frame {
    float left = 0;
    float right = 0;
};

/// A stereo recording in the making.
class Track {
public:
    /// Mixes `samples` in from `seconds` on. `pan` runs from -1 (left) to 1 (right).
    void Add(std::span<const float> samples, double seconds, double gain, double pan);

    /// Puts the track in a room whose echo takes `seconds` to fall by 60 dB.
    void Reverberate(double amount, double seconds);

    /// Cuts the track to a loop and lays what rang past its end over its start, where the ear expects it.
    void CloseLoop(double seconds);

    /// Drops the inaudible end and fades out what is left.
    void TrimTail();

    /// Scales the track to `loudness` (dB), or as near as the headroom for mixing allows.
    void Normalise(double loudness, double windowSeconds);

    double Seconds() const { return static_cast<double>(frames.size()) / SampleRate; }
    double Peak() const;

    /// The loudest stretch of that length in dB, weighted as the ear does: deep bass counts less, treble more.
    double Loudness(double windowSeconds) const;

    /// Writes a 16-bit WAVE file.
    void Save(const std::filesystem::path& file) const;

private:
    std::vector<Frame> frames;
};

}  // namespace glimmer::sounds
