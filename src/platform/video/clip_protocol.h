#pragma once

#include <cstdint>

// The game and its clip decoder, a program of its own, speak over a socket with these plain records, in the byte order
// of the machine that both run on. The decoder is started for one clip and reads from file descriptor 3.
namespace glimmer::inline platform::clip_protocol {

/// Told first, so that a decoder from another build is not used.
constexpr std::int32_t Version = 2;
constexpr int Socket = 3;
/// The longest cause of a failure that is sent.
constexpr std::int32_t LongestError = 255;

/// What the game asks, one byte each. The end of the socket closes the clip.
enum class Ask : char { Next = 'n', Rewind = 'r' };

/// The decoder's first words: the size of its frames, or a width of 0 and the cause in `errorLength` bytes after it.
struct Hello {
    std::int32_t version = Version;
    std::int32_t width = 0, height = 0;
    std::int32_t errorLength = 0;
};

/// The answer to `Ask::Next`: 1 for a frame, whose RGBA rows follow without gaps; 0 at the end; -1 for a broken file,
/// with the cause in `errorLength` bytes after it. `seconds` counts the loops before.
struct Frame {
    std::int32_t result = 0;
    std::int32_t errorLength = 0;
    double seconds = 0;
};

}  // namespace glimmer::inline platform::clip_protocol
