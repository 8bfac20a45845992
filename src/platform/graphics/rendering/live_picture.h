#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics/rendering/art_picture.h"

namespace glimmer::inline platform {

/// A picture whose pixels change, such as the frames of a video. The texture cache gives it a texture of its own and
/// sends it each new frame. Main thread only.
class LivePicture final : public ArtPicture {
public:
    LivePicture(std::string name, Vec2i size) : ArtPicture(std::move(name)), size(size) {}

    Vec2 Size() const override { return Vec2(size); }
    Bitmap Rasterise(Vec2i pixels) const override;
    bool IsThreadSafe() const override { return false; }
    float FinestScale() const override { return 1; }
    bool IsLive() const override { return true; }

    /// 0 until the first frame; one more for each.
    std::uint64_t Version() const { return version; }
    const Bitmap& Frame() const { return frame; }
    /// Of the picture's size.
    void SetFrame(Bitmap next);

private:
    Vec2i size;
    Bitmap frame;
    std::uint64_t version = 0;
};

}  // namespace glimmer::inline platform
