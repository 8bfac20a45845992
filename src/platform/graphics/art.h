#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/math.h"
#include "platform/runtime/task.h"

namespace glimmer::inline platform {

class ArtPicture;
class LivePicture;
class Picture;

/// The margins of a stretchable picture that keep their size, in canvas units.
struct Slice {
    float left = 0, top = 0, right = 0, bottom = 0;

    bool operator==(const Slice&) const = default;
};

/// A picture, by name: "kit/panel" is assets/art/kit/panel.svg. Cheap to copy and safe as a constant, for nothing is
/// read until it is measured or drawn. A missing or unreadable picture is a fault, reported once, and draws nothing.
class Art {
public:
    /// No picture.
    Art() = default;
    Art(std::string_view name);
    Art(const char* name) : Art(std::string_view(name)) {}
    Art(const std::string& name) : Art(std::string_view(name)) {}

    /// Pictures that came over the wire. While any copy is held, `Art(name)` finds the picture too.
    /// Both throw `std::invalid_argument` for data that is no such picture.
    static Art FromSvg(std::string_view name, std::string svg);
    /// A pixel is one canvas unit.
    static Art FromPng(std::string_view name, std::string bytes);
    /// Pixels that change, such as a video's frames. Nothing shows until the first frame.
    static Art Live(std::shared_ptr<LivePicture> picture);
    /// Asks without risking a fault.
    static bool Exists(std::string_view name);

    /// Rasterises in the background for drawing at `scale` times the natural size. Done at once in an undrawn run.
    static Task<> Preload(std::vector<Art> pictures, float scale = 1);

    explicit operator bool() const { return picture != nullptr; }
    bool operator==(const Art&) const = default;

    const std::string& Name() const;
    /// The natural size in canvas units; zero for no picture.
    Vec2 Size() const;
    Slice Slices() const;
    bool IsSliced() const { return Slices() != Slice{}; }

    /// For the texture cache.
    const std::shared_ptr<Picture>& Source() const { return picture; }

private:
    const ArtPicture& Details() const;

    std::shared_ptr<Picture> picture;
};

}  // namespace glimmer::inline platform
