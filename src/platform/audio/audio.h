#pragma once

#include <map>
#include <string>
#include <vector>

namespace glimmer::inline platform {

/// A set of group volumes, from 0 to 1. A group that it doesn't list plays at full volume.
struct AudioSnapshot {
    std::string name;
    std::map<std::string, float, std::less<>> volumes;
};

/// The mixer and where its sound goes. Until told otherwise it goes nowhere: sources then "play" by the runtime's clock
/// alone, so that a run without sound is repeatable and costs next to nothing.
class Audio {
public:
    /// Frames a second of `Capture`.
    static constexpr int CaptureRate = 44100;

    /// Sends the sound to the speakers. With no device that is logged, the game stays silent and the answer is false.
    static bool OpenDevice();
    /// Mixes into memory instead, in step with the runtime's clock. Throws if that isn't possible.
    static void OpenLoopback();
    /// What the loopback has mixed since the last call: left and right in turn, full scale at 1.
    static std::vector<float> Capture();

    /// Moves every group to the snapshot's volume in that much real time.
    static void TransitionTo(AudioSnapshot snapshot, float seconds);
    static const AudioSnapshot& Snapshot();

    /// Holds every source where it is, as during an ad. A held source still counts as playing.
    static void SetPaused(bool paused);
    static bool IsPaused();
};

}  // namespace glimmer::inline platform
