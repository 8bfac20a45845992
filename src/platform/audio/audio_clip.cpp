/*
 * Checks a WAVE file's header once and keeps only its path, length and rate; the samples stay on
 * disk. Each `ReadFrames` opens the file anew, so copies of a clip share no read position, and a
 * file can still vanish after loading.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <bit>
#include <fstream>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/runtime/log.h"
#include "platform/storage/paths.h"

namespace glimmer::inline platform {
namespace {

static_assert(std::endian::native == std::endian::little, "WAVE fields are read as they lie");

constexpr std::size_t FrameBytes = AudioClip::Channels * sizeof(std::int16_t);

/// The plain 44-byte form, with no chunk besides the format and the data.
struct WaveHeader {
    // Every field lies at a multiple of its own size, so no padding comes between them. Both the
    // read in `ReadHeader` and the seek in `ReadFrames` rely on that.
    char riff[4];
    std::uint32_t fileBytes;
    char waveFormat[8];
    std::uint32_t formatBytes;
    std::uint16_t encoding, channels;
    std::uint32_t sampleRate, bytesPerSecond;
    std::uint16_t frameBytes, bits;
    char data[4];
    std::uint32_t dataBytes;
};

template <std::size_t Length>
bool HasTag(const char (&field)[Length], std::string_view tag) {
    // The tags in the file have no closing zero, so the length comes from the array.
    return std::string_view(field, Length) == tag;
}

std::optional<WaveHeader> ReadHeader(const std::filesystem::path& file) {
    constexpr std::uint16_t Pcm = 1;
    WaveHeader header{};
    std::ifstream input(file, std::ios::binary);
    if (!input.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;

    const std::streamoff fileBytes = input.seekg(0, std::ios::end).tellg();
    const bool isWave =
        HasTag(header.riff, "RIFF") && HasTag(header.waveFormat, "WAVEfmt ") && HasTag(header.data, "data");
    const bool isPlayable = header.encoding == Pcm && header.channels == AudioClip::Channels &&
                            header.frameBytes == FrameBytes && header.sampleRate > 0;
    // Needs at least one frame, and a file as long as its header claims. The comparison minds
    // signs: a failed `tellg` gives -1, which must not pass for a huge size.
    const bool isWhole =
        header.dataBytes >= FrameBytes && std::cmp_greater_equal(fileBytes, sizeof header + header.dataBytes);
    return isWave && isPlayable && isWhole ? std::optional(header) : std::nullopt;
}

}  // namespace

// Clips compare by their pointer to this, so copies are equal, but two loads of the same file are
// not.
struct AudioClip::Info {
    std::filesystem::path file;
    std::size_t frames;
    int sampleRate;
};

AudioClip AudioClip::Load(const std::string& name) {
    return FromFile(Paths::Built() / "sounds" / (name + ".wav"));
}

AudioClip AudioClip::FromFile(const std::filesystem::path& file) {
    AudioClip clip;
    if (const std::optional<WaveHeader> header = ReadHeader(file)) {
        // The division drops an unfinished last frame: 10 bytes of data count as 2 frames.
        clip.info =
            std::make_shared<Info>(Info{file, header->dataBytes / FrameBytes, static_cast<int>(header->sampleRate)});
    } else {
        Log::Warning("The sound {} is missing or damaged", file.string());
    }
    return clip;
}

std::string AudioClip::Name() const {
    return info ? info->file.stem().string() : std::string();
}

double AudioClip::Seconds() const {
    return info ? static_cast<double>(info->frames) / info->sampleRate : 0;
}

int AudioClip::SampleRate() const {
    return info ? info->sampleRate : 0;
}

std::vector<std::int16_t> AudioClip::ReadFrames(std::size_t first, std::size_t count) const {
    // Must come before the subtraction below, which would wrap round for a `first` past the end.
    // Of 100 frames, asking for 20 from frame 90 gives 10, read from byte 44 + 360.
    if (!info || first >= info->frames) return {};
    count = std::min(count, info->frames - first);

    std::vector<std::int16_t> samples(count * Channels);
    std::ifstream input(info->file, std::ios::binary);
    input.seekg(static_cast<std::streamoff>(sizeof(WaveHeader) + first * FrameBytes));
    if (!input.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(count * FrameBytes))) {
        Log::Warning("The sound {} can no longer be read", info->file.string());
        return {};
    }
    return samples;
}

}  // namespace glimmer::inline platform
