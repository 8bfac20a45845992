#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>

#include "platform/runtime/math.h"
#include "tools/map/landscapes.h"

namespace glimmer::mapmaking {

/// A tree, a house or a tuft. It stands on its origin.
struct Prop {
    std::string shapes;
    Vec2 size;
};

/// The pictures of assets/map/props. Their greens and `url(#tint)` stand for a tint; `url(#glow)` is a soft light.
class PropBox {
public:
    explicit PropBox(std::filesystem::path folder) : folder(std::move(folder)) {}
    /// Throws if it is missing or has no view box.
    const Prop& Get(std::string_view name);

private:
    std::filesystem::path folder;
    std::map<std::string, Prop, std::less<>> props;
};

/// One background as SVG text, painted from back to front.
class Drawing {
public:
    static std::string Paint(Rgb color);
    /// From the first colour at the top to the second at the bottom.
    std::string Gradient(Rgb top, Rgb bottom);

    void Fill(std::span<const Vec2> outline, const std::string& paint, float opacity = 1);
    void Stroke(std::span<const Vec2> line, Rgb color, float width, float opacity = 1);
    /// Separate strokes, each between two points of `ends`.
    void Dashes(std::span<const Vec2> ends, Rgb color, float width, float opacity = 1);
    void Ellipse(Vec2 center, Vec2 radii, Rgb color, float opacity = 1);
    void Stamp(const Prop& prop, const Tint& tint, Vec2 foot, Vec2 scale);

    std::string Finish() const;

private:
    void Line(const std::string& path, Rgb color, float width, float opacity);

    std::vector<std::pair<Rgb, Rgb>> gradients;
    std::string body;
};

}  // namespace glimmer::mapmaking
