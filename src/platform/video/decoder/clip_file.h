#pragma once

#include <cstdint>
#include <optional>

extern "C" {
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
}

namespace glimmer::inline platform {

/// One open MP4 file: its container, the decoder of its video stream, and the scaler to RGBA.
class ClipFile {
public:
    /// Its frames come scaled down to at most `widest` pixels across. Throws `std::runtime_error`, naming the cause.
    ClipFile(const char* path, int widest);
    ~ClipFile();
    ClipFile(const ClipFile&) = delete;
    ClipFile& operator=(const ClipFile&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }

    /// Writes the next frame as RGBA, `pitch` bytes a row, and gives its time in seconds, counting the loops before.
    /// False at the end. Throws `std::runtime_error` on a broken file.
    bool Next(std::uint8_t* pixels, int pitch, double& seconds);
    /// Back to the first frame; the times go on from where they stood.
    void Rewind();

private:
    void Open(int widest);
    void Free();
    void Feed();
    double Convert(std::uint8_t* pixels, int pitch);

    AVFormatContext* format = nullptr;
    AVCodecContext* context = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* decoded = nullptr;
    SwsContext* scaler = nullptr;
    int width = 0, height = 0;
    int index = -1;
    double timeBase = 0, frameSeconds = 0;
    bool draining = false;
    std::optional<double> firstTime;
    double loopStart = 0, lastTime = 0;
    std::int64_t counted = 0;
};

}  // namespace glimmer::inline platform
