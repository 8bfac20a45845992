// The clip decoder: a program of the game's own that decodes one clip for it, so that the video libraries and the
// eighty-odd that they pull in never enter the game's memory, and a clip that breaks them takes only this process
// down. The game starts it with the clip's path and the widest frame it wants, and asks over the socket at file
// descriptor 3; see platform/video/clip_protocol.h.

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/prctl.h>
#include <unistd.h>

#include "platform/video/clip_protocol.h"
#include "platform/video/decoder/clip_file.h"

namespace glimmer {
namespace {

namespace protocol = clip_protocol;

bool Send(const void* data, std::size_t size) {
    return protocol::SendAll(protocol::Socket, data, size);
}

/// A record and the cause of a failure after it.
template <typename Record>
bool Send(Record record, std::string_view error) {
    error = error.substr(0, protocol::LongestError);
    record.errorLength = static_cast<std::int32_t>(error.size());
    return Send(&record, sizeof record) && Send(error.data(), error.size());
}

/// What the game asks next; nothing once it has closed the socket.
std::optional<char> Receive() {
    char ask = 0;
    if (!protocol::ReceiveAll(protocol::Socket, &ask, 1)) return std::nullopt;
    return ask;
}

int Serve(const char* path, int widest) {
    if (!Send(&protocol::Version, sizeof protocol::Version)) return 1;
    std::unique_ptr<ClipFile> clip;
    try {
        clip = std::make_unique<ClipFile>(path, widest);
    } catch (const std::exception& failure) {
        Send(protocol::Opened{}, failure.what());
        return 1;
    }
    if (!Send(protocol::Opened{.width = clip->Width(), .height = clip->Height()}, {})) return 1;

    const int pitch = clip->Width() * 4;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pitch) * clip->Height());
    while (const std::optional<char> ask = Receive()) {
        if (*ask == static_cast<char>(protocol::Ask::Rewind)) {
            clip->Rewind();
            continue;
        }
        if (*ask != static_cast<char>(protocol::Ask::Next)) return 2;
        protocol::Frame frame;
        std::string error;
        try {
            frame.result = clip->Next(pixels.data(), pitch, frame.seconds) ? 1 : 0;
        } catch (const std::exception& failure) {
            frame.result = -1;
            error = failure.what();
        }
        if (!Send(frame, error)) return 1;
        if (frame.result == 1 && !Send(pixels.data(), pixels.size())) return 1;
    }
    return 0;
}

}  // namespace
}  // namespace glimmer

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "The game's clip decoder, started by the game: %s WIDEST PATH\n", argv[0]);
        return 2;
    }
    // The game closing the socket ends this; the signal also ends it in the middle of a frame, should the game die.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int widest = std::clamp(std::atoi(argv[1]), 1, static_cast<int>(glimmer::clip_protocol::LargestSide));
    return glimmer::Serve(argv[2], widest);
}
