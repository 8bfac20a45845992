#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/graphics/bitmap.h"

namespace glimmer::inline platform {

/// One clip, decoded by the game's clip decoder in a process of its own, so that the video libraries and all they pull
/// in never enter the game's memory, and a file that breaks them takes only that process down. The process lives as
/// long as this object. One thread uses it at a time, but `Interrupt` may come from any thread.
class ClipProcess {
public:
    /// The decoder started on `path`, whose frames come at most `widest` pixels across. Null where the decoder program
    /// can't be started, and the log says why once in a run.
    static std::unique_ptr<ClipProcess> Start(const std::string& path, int widest);
    ~ClipProcess();
    ClipProcess(const ClipProcess&) = delete;
    ClipProcess& operator=(const ClipProcess&) = delete;

    /// Waits for the decoder to open the file. False where the program is no decoder of this build, and the log says
    /// why once in a run. Throws `std::runtime_error` naming the cause where it can't read the file, ends on it or
    /// answers nonsense, or after `Interrupt`.
    bool Open();
    Vec2i Size() const { return size; }
    /// The next frame into `pixels`, which it sizes, and its time in seconds, counting the loops before. False at the
    /// end. Throws `std::runtime_error` on a broken file, a decoder that stopped or answered nonsense, or after
    /// `Interrupt`.
    bool Next(Bitmap& pixels, double& seconds);
    /// Back to the first frame; the times go on from where they stood.
    void Rewind();
    /// Makes an `Open` or `Next` that waits on the decoder, or the next one, give up at once.
    void Interrupt();

    /// How many decoders are running: for tests.
    static int Running();
    /// Where the decoder program is: lib/glimmerdrop beside the program's bin folder, in the build tree as after an
    /// install.
    static std::filesystem::path File();
    /// For tests: another program in its place, or the usual one again when empty.
    static void SetFile(std::filesystem::path file);

private:
    ClipProcess(std::filesystem::path file, int widest, int pid, int socket);
    /// Throws `std::runtime_error` once the decoder has gone.
    void Receive(void* data, std::size_t size);
    /// The cause of a failure that follows a record, `length` bytes of it, or `otherwise` where it gave none.
    std::runtime_error Failure(std::int32_t length, const char* otherwise);
    static std::runtime_error Nonsense();

    std::filesystem::path file;
    int widest;
    int pid;
    int socket;
    std::atomic<bool> interrupted = false;
    Vec2i size;
};

}  // namespace glimmer::inline platform
