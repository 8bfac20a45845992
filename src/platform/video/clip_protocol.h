#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>

#include <sys/socket.h>

// The game and its clip decoder, a program of its own, speak over a socket with these plain records, in the byte order
// of the machine that both run on. The decoder is started for one clip and reads from file descriptor 3.
namespace glimmer::inline platform::clip_protocol {

/// The decoder's first word, before it reads the clip, so that a decoder from another build is not used and one that a
/// clip breaks is told from a program that is no decoder.
constexpr std::int32_t Version = 3;
constexpr int Socket = 3;
/// The tallest frame that a decoder sends, and the widest where the game asks for more.
constexpr std::int32_t LargestSide = 4096;
/// The longest cause of a failure that is sent.
constexpr std::int32_t LongestError = 255;

/// What the game asks, one byte each. The end of the socket closes the clip.
enum class Ask : char { Next = 'n', Rewind = 'r' };

/// Once the decoder has opened the clip: the size of its frames, or a width of 0 and the cause in `errorLength` bytes
/// after it.
struct Opened {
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

/// All of `size` bytes, riding out interruptions, and never a signal for a closed socket. False once the other end
/// has gone.
inline bool SendAll(int socket, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t sent = send(socket, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

inline bool ReceiveAll(int socket, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = recv(socket, bytes, size, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace glimmer::inline platform::clip_protocol
