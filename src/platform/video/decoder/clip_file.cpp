// The only code that speaks to the video libraries. It runs in the clip decoder's own process; see main.cpp.

#include "platform/video/decoder/clip_file.h"

#include <algorithm>
#include <stdexcept>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "platform/video/clip_protocol.h"

namespace glimmer::inline platform {
namespace {

/// For a stream that tells no rate.
constexpr double DefaultFrameSeconds = 1.0 / 30;

// av_strerror fills a caller's buffer, so the text is copied into a string before that buffer goes
// out of scope.
std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

ClipFile::ClipFile(const char* path, int widest) : frameSeconds(DefaultFrameSeconds) {
    // The clips are MP4 files. Naming the container spares asking every format the library knows whether the file
    // is one of them, which brings the code of all those probes into memory.
    const AVInputFormat* container = av_find_input_format("mp4");
    // This stands outside the try because avformat_open_input frees the context itself when it
    // fails, so nothing is left to release.
    if (const int error = avformat_open_input(&format, path, container, nullptr); error < 0) {
        throw std::runtime_error("could not open it: " + AvError(error));
    }
    // A constructor that throws never gets its destructor run, so whatever Open had allocated by
    // then is freed here before the error goes on.
    try {
        Open(widest);
    } catch (...) {
        Free();
        throw;
    }
}

ClipFile::~ClipFile() {
    Free();
}

// Drains the codec before feeding it: a frame that is ready is converted at once, and EAGAIN means
// that it needs another packet, which Feed supplies. One packet may yield no frame or several,
// hence the loop.
bool ClipFile::Next(std::uint8_t* pixels, int pitch, double& seconds) {
    while (true) {
        const int received = avcodec_receive_frame(context, decoded);
        if (received == 0) {
            seconds = Convert(pixels, pitch);
            return true;
        }
        if (received == AVERROR_EOF) return false;
        if (received != AVERROR(EAGAIN)) throw std::runtime_error("could not decode: " + AvError(received));
        Feed();
    }
}

void ClipFile::Rewind() {
    // The next loop starts one frame after the last time given: at 30 frames a second, a last
    // frame at 1.967 puts the next first one at 2.0.
    loopStart = lastTime + frameSeconds;
    av_seek_frame(format, index, 0, AVSEEK_FLAG_BACKWARD);
    // Drops frames from before the seek and takes the codec out of draining; without it, a codec
    // that had reached its end would go on answering AVERROR_EOF.
    avcodec_flush_buffers(context);
    draining = false;
    // The first frame after the seek sets a new zero point. `counted` can therefore run on across
    // loops, as its offset is subtracted too.
    firstTime.reset();
}

void ClipFile::Open(int widest) {
    if (const int error = avformat_find_stream_info(format, nullptr); error < 0) {
        throw std::runtime_error("no stream information: " + AvError(error));
    }
    const AVCodec* codec = nullptr;
    index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (index < 0 || !codec) throw std::runtime_error("no video stream that this build can decode");
    const AVStream* video = format->streams[index];
    timeBase = av_q2d(video->time_base);
    const AVRational rate = av_guess_frame_rate(format, format->streams[index], nullptr);
    // The length of a frame is the inverse of the rate: 25/1 gives 0.04 seconds.
    frameSeconds = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : DefaultFrameSeconds;

    context = avcodec_alloc_context3(codec);
    if (!context) throw std::runtime_error("no memory for a decoder");
    avcodec_parameters_to_context(context, video->codecpar);
    context->thread_count = 1;
    if (const int error = avcodec_open2(context, codec, nullptr); error < 0) {
        throw std::runtime_error("the decoder refused it: " + AvError(error));
    }
    if (context->width <= 0 || context->height <= 0) throw std::runtime_error("a video with no size");
    // Frames are scaled down but never up, and the height follows in proportion, rounded down:
    // 1920x1080 with a `widest` of 720 gives 720x405. The lower bound of 1 keeps a very flat video
    // from ending up with no rows.
    width = std::min(context->width, std::max(1, widest));
    height = std::max(1, context->height * width / context->width);
    if (height > glimmer::clip_protocol::LargestSide) throw std::runtime_error("a video too tall to show");
    packet = av_packet_alloc();
    decoded = av_frame_alloc();
    if (!packet || !decoded) throw std::runtime_error("no memory for frames");
}

// Also works on a half-opened clip, since each of these calls accepts null. The others clear the
// pointer they are given; sws_freeContext can't, so `scaler` is cleared by hand.
void ClipFile::Free() {
    sws_freeContext(scaler);
    scaler = nullptr;
    av_frame_free(&decoded);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    avformat_close_input(&format);
}

// Hands the codec one packet of the chosen stream, passing over those of other streams such as
// sound. At the end of the file it sends a null packet instead, which makes the codec give out the
// frames it still holds.
void ClipFile::Feed() {
    if (draining) throw std::runtime_error("the decoder wants more than the file holds");
    while (true) {
        const int read = av_read_frame(format, packet);
        if (read == AVERROR_EOF) {
            draining = true;
            avcodec_send_packet(context, nullptr);
            return;
        }
        if (read < 0) throw std::runtime_error("could not read: " + AvError(read));
        const bool isVideo = packet->stream_index == index;
        const int sent = isVideo ? avcodec_send_packet(context, packet) : 0;
        // Released before the result is checked, so that neither a skipped packet nor a throw
        // leaves its data held.
        av_packet_unref(packet);
        if (sent < 0 && sent != AVERROR(EAGAIN)) throw std::runtime_error("a broken packet: " + AvError(sent));
        if (isVideo) return;
    }
}

/// Writes the frame's pixels and gives its time.
double ClipFile::Convert(std::uint8_t* pixels, int pitch) {
    // The scaler is kept from frame to frame and rebuilt when the source's size or format changes,
    // so the output stays `width` by `height` even if the stream changes midway.
    scaler = sws_getCachedContext(scaler, decoded->width, decoded->height, static_cast<AVPixelFormat>(decoded->format),
                                  width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler) throw std::runtime_error("no way to convert its frames");
    // RGBA is packed in a single plane, so the other three stay null.
    std::uint8_t* planes[4] = {pixels};
    int pitches[4] = {pitch};
    sws_scale(scaler, decoded->data, decoded->linesize, 0, decoded->height, planes, pitches);

    const std::int64_t stamp = decoded->best_effort_timestamp;
    double local =
        stamp == AV_NOPTS_VALUE ? static_cast<double>(counted) * frameSeconds : static_cast<double>(stamp) * timeBase;
    // Times count from the loop's first frame, whatever stamp it has: with a time base of 1/1000,
    // stamps 80 and 120 become 0 and 0.04, to which `loopStart` is added.
    if (!firstTime) firstTime = local;
    local -= *firstTime;
    ++counted;
    lastTime = loopStart + local;
    av_frame_unref(decoded);
    return lastTime;
}

}  // namespace glimmer::inline platform
