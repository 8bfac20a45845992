#include "platform/video/clip_process.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/runtime/heaps.h"
#include "platform/runtime/log.h"
#include "platform/video/clip_protocol.h"

extern char** environ;

namespace glimmer::inline platform {
namespace {

namespace fs = std::filesystem;
namespace protocol = clip_protocol;

struct State {
    std::mutex mutex;
    fs::path file;
    bool reported = false;
    std::atomic<int> running = 0;
};

State& TheState() {
    static State state;
    return state;
}

/// Empty where the program's own file can't be read.
fs::path UsualFile() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return program.parent_path().parent_path() / "lib" / "glimmerdrop" / "glimmerdrop-video";
}

/// Says once in a run why no clip plays.
void ReportOnce(const std::string& why) {
    State& state = TheState();
    const std::scoped_lock lock(state.mutex);
    if (!std::exchange(state.reported, true)) Log::Warning("Video | Clips don't play: {}", why);
}

void Close(int descriptor) {
    if (descriptor >= 0) close(descriptor);
}

/// Starts `file` on one end of a new socket pair and gives the other, or -1 with the cause in `why`.
int Spawn(const fs::path& file, const std::string& path, int widest, int& pid, std::string& why) {
    int ends[2] = {-1, -1};
    // Both ends close on exec, so that no other program that the game starts holds one open.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        why = fmt::format("no socket for the decoder: {}", std::strerror(errno));
        return -1;
    }
    // The copy to the decoder's descriptor clears close-on-exec, unless it is already there.
    if (ends[1] == protocol::Socket) {
        const int moved = fcntl(ends[1], F_DUPFD_CLOEXEC, protocol::Socket + 1);
        Close(std::exchange(ends[1], moved));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], protocol::Socket);
    // It reads files from outside: whatever else the game holds open, even without close-on-exec, stays out of reach.
    posix_spawn_file_actions_addclosefrom_np(&actions, protocol::Socket + 1);
    const std::string widestText = std::to_string(widest);
    std::string program = file.string();
    std::vector<char*> arguments{program.data(), const_cast<char*>(widestText.c_str()), const_cast<char*>(path.c_str()),
                                 nullptr};
    const int failed =
        ends[1] < 0 ? EMFILE : posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Close(ends[1]);
    if (failed != 0) {
        Close(ends[0]);
        why = fmt::format("{} can't be started: {}", program, std::strerror(failed));
        return -1;
    }
    return ends[0];
}

}  // namespace

std::unique_ptr<ClipProcess> ClipProcess::Start(const std::string& path, int widest) {
    widest = std::clamp(widest, 1, protocol::LargestSide);
    fs::path file = File();
    if (file.empty()) {
        ReportOnce("the program's own folder is unknown, and the decoder is found from it");
        return nullptr;
    }
    int pid = 0;
    std::string why;
    const int socket = Spawn(file, path, widest, pid, why);
    if (socket < 0) {
        ReportOnce(why);
        return nullptr;
    }
    return std::unique_ptr<ClipProcess>(new ClipProcess(std::move(file), widest, pid, socket));
}

bool ClipProcess::Open() {
    std::int32_t version = 0;
    try {
        Receive(&version, sizeof version);
    } catch (const std::runtime_error&) {
        if (interrupted) throw;
        // What ends before its first word is no decoder of ours.
        ReportOnce(fmt::format("{} is not the game's clip decoder", file.string()));
        return false;
    }
    if (version != protocol::Version) {
        ReportOnce(fmt::format("{} is from another build of the game", file.string()));
        return false;
    }
    // From here on, a decoder that ends was broken by the clip.
    protocol::Opened opened;
    Receive(&opened, sizeof opened);
    if (opened.width <= 0 || opened.height <= 0) throw Failure(opened.errorLength, "the decoder could not open it");
    // Its numbers size what the game allocates: a decoder that a clip has taken over gets no more than it asked.
    if (opened.width > widest || opened.height > protocol::LargestSide) throw Nonsense();
    size = {opened.width, opened.height};
    return true;
}

ClipProcess::ClipProcess(fs::path file, int widest, int pid, int socket)
    : file(std::move(file)), widest(widest), pid(pid), socket(socket) {
    ++TheState().running;
}

ClipProcess::~ClipProcess() {
    Close(socket);
    // It holds nothing to keep, and a clip that it is stuck in should not hold the game up.
    kill(pid, SIGKILL);
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (--TheState().running == 0) {
        // The frames' pixels were freed on the thread that read them.
        Heaps::GiveBackFreePages();
    }
}

bool ClipProcess::Next(Bitmap& pixels, double& seconds) {
    const char ask = static_cast<char>(protocol::Ask::Next);
    if (!protocol::SendAll(socket, &ask, 1)) throw std::runtime_error("the decoder stopped");
    protocol::Frame frame;
    Receive(&frame, sizeof frame);
    if (frame.result < 0) throw Failure(frame.errorLength, "the decoder could not read it");
    if (frame.result == 0) return false;
    if (frame.result != 1 || !std::isfinite(frame.seconds)) throw Nonsense();
    if (pixels.size != size) pixels = Bitmap(size);
    Receive(pixels.pixels.data(), pixels.pixels.size() * sizeof(Pixel));
    seconds = frame.seconds;
    return true;
}

void ClipProcess::Rewind() {
    const char ask = static_cast<char>(protocol::Ask::Rewind);
    // A decoder that has gone shows at the next frame.
    protocol::SendAll(socket, &ask, 1);
}

void ClipProcess::Interrupt() {
    interrupted = true;
    shutdown(socket, SHUT_RDWR);
}

void ClipProcess::Receive(void* data, std::size_t size) {
    if (!protocol::ReceiveAll(socket, data, size)) throw std::runtime_error("the decoder stopped");
}

std::runtime_error ClipProcess::Nonsense() {
    return std::runtime_error("the decoder answered what it can't mean");
}

std::runtime_error ClipProcess::Failure(std::int32_t length, const char* otherwise) {
    std::string cause(static_cast<std::size_t>(std::clamp(length, 0, protocol::LongestError)), '\0');
    Receive(cause.data(), cause.size());
    return std::runtime_error(cause.empty() ? otherwise : cause);
}

int ClipProcess::Running() {
    return TheState().running;
}

fs::path ClipProcess::File() {
    State& state = TheState();
    const std::scoped_lock lock(state.mutex);
    return state.file.empty() ? UsualFile() : state.file;
}

void ClipProcess::SetFile(fs::path file) {
    State& state = TheState();
    const std::scoped_lock lock(state.mutex);
    state.file = std::move(file);
    state.reported = false;
}

}  // namespace glimmer::inline platform
