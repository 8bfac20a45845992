#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace glimmer::inline platform {

/// A recording that the build has made from a recipe in assets/data/sounds. Cheap to copy; may be empty.
class AudioClip {
public:
    AudioClip() = default;
    /// Reads no more than its length. A missing or damaged file is logged and gives an empty clip.
    static AudioClip Load(const std::string& name);

    explicit operator bool() const { return info != nullptr; }
    bool operator==(const AudioClip&) const = default;

    std::string Name() const;
    double Seconds() const;
    int SampleRate() const;
    /// From disk: left and right in turn. Empty, and logged, if the file has gone.
    std::vector<std::int16_t> ReadSamples() const;

private:
    struct Info;
    std::shared_ptr<const Info> info;
};

}  // namespace glimmer::inline platform
