#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/math.h"

namespace glimmer::inline platform {

/// Alpha is not premultiplied.
struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Pixel&) const = default;
};

inline Pixel ToPixel(Color color) {
    const auto channel = [](float value) { return static_cast<std::uint8_t>(Clamp01(value) * 255 + 0.5f); };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

/// Pixels in memory, in rows from the top left.
struct Bitmap {
    Vec2i size;
    std::vector<Pixel> pixels;

    Bitmap() = default;
    explicit Bitmap(Vec2i size, Pixel fill = {}) : size(size), pixels(std::size_t(size.x) * size.y, fill) {}

    bool IsEmpty() const { return pixels.empty(); }
    int Pitch() const { return size.x * static_cast<int>(sizeof(Pixel)); }
    Pixel& At(int x, int y) { return pixels[std::size_t(y) * size.x + x]; }
    const Pixel& At(int x, int y) const { return pixels[std::size_t(y) * size.x + x]; }

    /// Gives clear pixels the colour of a visible neighbour, or filtering would blend a dark fringe in from them.
    void BleedColors();
    void Desaturate();
    /// With the edge pixels repeated once all round, so that filtering never reaches a neighbour in an atlas.
    Bitmap Padded() const;
    /// The pixels from `from` up to `to`.
    Bitmap Cut(Vec2i from, Vec2i to) const;
    /// Each new pixel is the average of those it covers.
    Bitmap Shrunk(Vec2i newSize) const;
    std::string EncodePng() const;
    /// `format` is "PNG" or "SVG". Throws `std::invalid_argument` for other data.
    static Bitmap Decode(std::string_view bytes, std::string_view format);
};

}  // namespace glimmer::inline platform
