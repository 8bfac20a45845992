#include "platform/video/video_player.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/graphics/rendering/live_picture.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/video/clip_process.h"

namespace glimmer::inline platform {
namespace {

/// Enough to ride out a slow frame, few enough to keep little in memory.
constexpr size_t QueuedFrames = 4;

struct DecodedFrame {
    Bitmap pixels;
    /// Seconds from the start, counting the loops before.
    double time = 0;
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
    /// The decoder, while the thread reads from it.
    ClipProcess* process = nullptr;

    void Run(const std::string& path) {
        // Where the decoder can't be started, it has said why once, and no clip plays.
        const std::unique_ptr<ClipProcess> clip = ClipProcess::Start(path, VideoPlayer::WidestFrame);
        {
            const std::scoped_lock lock(mutex);
            if (!clip) failed = true;
            if (!clip || stopping) return;
            process = clip.get();
        }
        // `Stop` can cut the decoder off while this lives, which goes before the decoder does.
        const Reachable reachable{*this};
        try {
            const bool isDecoder = clip->Open();
            {
                const std::scoped_lock lock(mutex);
                failed = !isDecoder;
                opened = isDecoder;
                size = clip->Size();
            }
            if (isDecoder) Decode(*clip);
        } catch (const std::exception& error) {
            const std::scoped_lock lock(mutex);
            // A decoder cut off by `Stop` is no failure.
            if (stopping) return;
            Log::Warning("Video | {}: {}", path, std::string_view(error.what()));
            failed = true;
        }
    }

    struct Reachable {
        Decoder& decoder;
        ~Reachable() {
            const std::scoped_lock lock(decoder.mutex);
            decoder.process = nullptr;
        }
    };

    void Decode(ClipProcess& clip) {
        // A frame's pixels left from the end of the last loop are the next loop's first.
        DecodedFrame next;
        while (!stopping) {
            bool got = clip.Next(next.pixels, next.time);
            if (!got && looping && !stopping) {
                clip.Rewind();
                got = clip.Next(next.pixels, next.time);
                if (!got) throw std::runtime_error("a video with no frames");
            }
            std::unique_lock lock(mutex);
            if (!got) {
                ended = true;
                return;
            }
            wake.wait(lock, [this] { return stopping || frames.size() < QueuedFrames; });
            if (stopping) return;
            frames.push_back(std::exchange(next, {}));
        }
    }

    void Stop() {
        {
            // Under the lock, or the thread may test the flag, miss the wake-up and wait for good.
            const std::scoped_lock lock(mutex);
            stopping = true;
            // A decoder in the middle of a frame, or stuck in a broken file, holds the game up no longer.
            if (process) process->Interrupt();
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
