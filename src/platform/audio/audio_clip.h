#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace glimmer::inline platform {

/// A recording that the build has made from a recipe in assets/data/sounds. Cheap to copy; may be empty.
class AudioClip {
public:
    static constexpr std::size_t Channels = 2;

    /// Reads no more than its length. A missing or damaged file is logged and gives an empty clip.
    static AudioClip Load(const std::string& name);
    /// The same for any 16-bit stereo WAVE file.
    static AudioClip FromFile(const std::filesystem::path& file);

    explicit operator bool() const { return info != nullptr; }
    bool operator==(const AudioClip&) const = default;

    std::string Name() const;
    double Seconds() const;
    int SampleRate() const;
    /// Reads up to `count` frames from disk, left and right in turn. Empty past the end, or if the file has gone.
    std::vector<std::int16_t> ReadFrames(std::size_t first, std::size_t count) const;

private:
    struct Info;
    std::shared_ptr<const Info> info;
};

}  // namespace glimmer::inline platform
