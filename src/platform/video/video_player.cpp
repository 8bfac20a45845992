#include "platform/video/video_player.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "platform/graphics/rendering/live_picture.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

namespace glimmer::inline platform {
namespace {

/// Enough to ride out a slow frame, few enough to keep little in memory.
constexpr size_t QueuedFrames = 4;
/// For a stream that tells no rate.
constexpr double DefaultFrameSeconds = 1.0 / 30;

struct DecodedFrame {
    Bitmap pixels;
    /// Seconds from the start, counting the loops before.
    double time = 0;
};

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

/// One open file: its container, the decoder of its video stream, and the scaler to RGBA.
class Stream {
public:
    /// Throws `std::runtime_error`, naming the cause.
    explicit Stream(const std::string& path) {
        // The clips are MP4 files. Naming the container spares asking every format the library knows whether the file
        // is one of them, which brings the code of all those probes into memory.
        const AVInputFormat* container = av_find_input_format("mp4");
        if (const int error = avformat_open_input(&format, path.c_str(), container, nullptr); error < 0) {
            throw std::runtime_error("could not open it: " + AvError(error));
        }
        if (const int error = avformat_find_stream_info(format, nullptr); error < 0) {
            throw std::runtime_error("no stream information: " + AvError(error));
        }
        const AVCodec* codec = nullptr;
        index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        if (index < 0 || !codec) throw std::runtime_error("no video stream that this build can decode");
        const AVStream* video = format->streams[index];
        timeBase = av_q2d(video->time_base);
        const AVRational rate = av_guess_frame_rate(format, format->streams[index], nullptr);
        frameSeconds = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : DefaultFrameSeconds;

        context = avcodec_alloc_context3(codec);
        if (!context) throw std::runtime_error("no memory for a decoder");
        avcodec_parameters_to_context(context, video->codecpar);
        context->thread_count = 1;
        if (const int error = avcodec_open2(context, codec, nullptr); error < 0) {
            throw std::runtime_error("the decoder refused it: " + AvError(error));
        }
        if (context->width <= 0 || context->height <= 0) throw std::runtime_error("a video with no size");
        const int width = std::min(context->width, VideoPlayer::WidestFrame);
        size = {width, std::max(1, context->height * width / context->width)};
        packet = av_packet_alloc();
        decoded = av_frame_alloc();
        if (!packet || !decoded) throw std::runtime_error("no memory for frames");
    }

    ~Stream() {
        sws_freeContext(scaler);
        av_frame_free(&decoded);
        av_packet_free(&packet);
        avcodec_free_context(&context);
        avformat_close_input(&format);
    }

    Stream(const Stream&) = delete;

    Vec2i Size() const { return size; }

    /// The next frame, or nothing at the end. Throws `std::runtime_error` on a broken file.
    std::optional<DecodedFrame> Next() {
        while (true) {
            const int received = avcodec_receive_frame(context, decoded);
            if (received == 0) return Convert();
            if (received == AVERROR_EOF) return std::nullopt;
            if (received != AVERROR(EAGAIN)) throw std::runtime_error("could not decode: " + AvError(received));
            Feed();
        }
    }

    /// Back to the first frame; the times go on from where they stood.
    void Rewind() {
        loopStart = lastTime + frameSeconds;
        av_seek_frame(format, index, 0, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(context);
        draining = false;
        firstTime.reset();
    }

private:
    void Feed() {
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
            av_packet_unref(packet);
            if (sent < 0 && sent != AVERROR(EAGAIN)) throw std::runtime_error("a broken packet: " + AvError(sent));
            if (isVideo) return;
        }
    }

    DecodedFrame Convert() {
        scaler =
            sws_getCachedContext(scaler, decoded->width, decoded->height, static_cast<AVPixelFormat>(decoded->format),
                                 size.x, size.y, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) throw std::runtime_error("no way to convert its frames");
        DecodedFrame frame{Bitmap(size)};
        uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(frame.pixels.pixels.data())};
        int pitches[4] = {frame.pixels.Pitch()};
        sws_scale(scaler, decoded->data, decoded->linesize, 0, decoded->height, planes, pitches);

        const int64_t stamp = decoded->best_effort_timestamp;
        double local = stamp == AV_NOPTS_VALUE ? counted * frameSeconds : static_cast<double>(stamp) * timeBase;
        if (!firstTime) firstTime = local;
        local -= *firstTime;
        ++counted;
        frame.time = loopStart + local;
        lastTime = frame.time;
        av_frame_unref(decoded);
        return frame;
    }

    AVFormatContext* format = nullptr;
    AVCodecContext* context = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* decoded = nullptr;
    SwsContext* scaler = nullptr;
    int index = -1;
    double timeBase = 0, frameSeconds = DefaultFrameSeconds;
    Vec2i size;
    bool draining = false;
    std::optional<double> firstTime;
    double loopStart = 0, lastTime = 0;
    int64_t counted = 0;
};

}  // namespace

/// The thread that decodes, and what it hands over. Shared with the thread, so that it outlives the component.
struct VideoPlayer::Decoder {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<DecodedFrame> frames;
    Vec2i size;
    bool opened = false, failed = false, ended = false, looping = true;
    std::atomic<bool> stopping = false;
    std::thread thread;
    std::shared_ptr<LivePicture> picture;
    std::uint64_t shown = 0;

    void Run(const std::string& path) {
        try {
            Stream stream(path);
            {
                const std::scoped_lock lock(mutex);
                size = stream.Size();
                opened = true;
            }
            while (!stopping) {
                std::optional<DecodedFrame> next = stream.Next();
                if (!next && looping && !stopping) {
                    stream.Rewind();
                    next = stream.Next();
                    if (!next) throw std::runtime_error("a video with no frames");
                }
                std::unique_lock lock(mutex);
                if (!next) {
                    ended = true;
                    return;
                }
                wake.wait(lock, [this] { return stopping || frames.size() < QueuedFrames; });
                if (stopping) return;
                frames.push_back(std::move(*next));
            }
        } catch (const std::exception& error) {
            Log::Warning("Video | {}: {}", path, std::string_view(error.what()));
            const std::scoped_lock lock(mutex);
            failed = true;
        }
    }

    void Stop() {
        {
            // Under the lock, or the thread may test the flag, miss the wake-up and wait for good.
            const std::scoped_lock lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }
};

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() {
    if (decoder) decoder->Stop();
}

void VideoPlayer::SetUrl(std::string path) {
    if (path == url) return;
    Stop();
    url = std::move(path);
}

void VideoPlayer::Prepare() {
    if (decoder || url.empty()) return;
    decoder = std::make_shared<Decoder>();
    decoder->looping = isLooping;
    decoder->thread = std::thread([decoder = decoder, path = url] { decoder->Run(path); });
}

bool VideoPlayer::IsPrepared() const {
    if (!decoder) return false;
    const std::scoped_lock lock(decoder->mutex);
    return decoder->opened && !decoder->failed && (!decoder->frames.empty() || decoder->shown > 0);
}

bool VideoPlayer::HasFailed() const {
    if (!decoder) return false;
    const std::scoped_lock lock(decoder->mutex);
    return decoder->failed;
}

std::uint64_t VideoPlayer::FramesShown() const {
    return decoder ? decoder->shown : 0;
}

void VideoPlayer::Play() {
    Prepare();
    playing = decoder != nullptr;
}

void VideoPlayer::Stop() {
    playing = resumes = false;
    clock = 0;
    if (decoder) decoder->Stop();
    decoder.reset();
    frame = {};
    if (target) {
        target->SetSprite({});
        target->Object().SetActive(false);
    }
}

void VideoPlayer::Update() {
    if (!playing || !decoder) return;
    clock += platform::Time::UnscaledDelta();
    Show();
}

void VideoPlayer::Show() {
    Decoder& source = *decoder;
    std::optional<DecodedFrame> latest;
    bool ended = false;
    {
        const std::scoped_lock lock(source.mutex);
        // The first frame shows at once, whatever time it carries.
        while (!source.frames.empty() && (source.frames.front().time <= clock || source.shown == 0)) {
            latest = std::move(source.frames.front());
            source.frames.pop_front();
            if (source.shown == 0) ++source.shown;
        }
        ended = source.ended && source.frames.empty();
        if (source.failed) playing = false;
    }
    source.wake.notify_one();
    if (ended) playing = false;
    if (!latest) return;

    if (!source.picture) {
        source.picture = std::make_shared<LivePicture>("video/" + url, latest->pixels.size);
        frame = Art::Live(source.picture);
    }
    source.picture->SetFrame(std::move(latest->pixels));
    source.shown = source.picture->Version();
    if (target) {
        if (target->Sprite() != frame) target->SetSprite(frame);
        target->Object().SetActive(true);
    }
}

void VideoPlayer::OnEnable() {
    if (std::exchange(resumes, false) && decoder) playing = true;
}

void VideoPlayer::OnDisable() {
    resumes = playing;
    playing = false;
}

void VideoPlayer::OnDestroy() {
    if (decoder) decoder->Stop();
}

}  // namespace glimmer::inline platform
