#pragma once

#include <memory>
#include <string>

#include "platform/graphics/art.h"
#include "platform/runtime/component.h"
#include "platform/widgets/image.h"

namespace glimmer::inline platform {

/// Plays a video file, without its sound, into an `Image`. The file is decoded on a thread of its own; each frame
/// reaches the screen as one upload to a texture. A file that can't be opened or decoded shows nothing: `target`
/// stays hidden, and `HasFailed` says so.
class VideoPlayer final : public Component {
public:
    /// Frames wider than this are scaled down as they are decoded, since a phone's popup shows them no larger.
    static constexpr int WidestFrame = 720;

    /// Hidden until the first frame is there.
    Ref<Image> target;
    bool isLooping = true;

    VideoPlayer();
    ~VideoPlayer() override;

    /// A file path. A new one stops what plays.
    const std::string& Url() const { return url; }
    void SetUrl(std::string path);

    /// Opens the file and decodes the first frame, in the background.
    void Prepare();
    bool IsPrepared() const;
    bool HasFailed() const;
    /// Prepares first if need be.
    void Play();
    bool IsPlaying() const { return playing; }
    void Stop();

    /// Seconds into the video, counted while it plays.
    double Time() const { return clock; }
    /// Frames shown so far.
    std::uint64_t FramesShown() const;
    /// The picture of the frames.
    Art Frame() const { return frame; }

    void Update() override;
    /// A video that was playing when hidden goes on when shown.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Decoder;

    void Show();

    std::string url;
    std::shared_ptr<Decoder> decoder;
    Art frame;
    bool playing = false, resumes = false;
    double clock = 0;
};

}  // namespace glimmer::inline platform
