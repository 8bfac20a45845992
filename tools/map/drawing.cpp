/*
 * Shapes are collected as text in `body`, in the order of the calls, so a later call paints over
 * an earlier one. Gradients are only numbered while painting, and `Finish` writes their
 * definitions ahead of the body once all of them are known. Props come from `PropBox`, which reads
 * each file once, and `Stamp` recolours them by replacing text.
 */
#include "tools/map/drawing.h"

#include <cstdio>

#include <fmt/format.h>

#include "platform/storage/files.h"
#include "platform/text/strings.h"
#include "ui/scenes/map_geometry.h"

namespace glimmer::mapmaking {
namespace {

/// The colours in which the props are drawn.
constexpr Tint Untinted{0x8fe874, 0x45b858, 0x1f7a4f};

constexpr std::string_view GlowGradient =
    R"(<radialGradient id="glow" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#fff6c8" stop-opacity=".55"/>)"
    R"(<stop offset=".45" stop-color="#fff6c8" stop-opacity=".17"/>)"
    R"(<stop offset="1" stop-color="#fff6c8" stop-opacity="0"/></radialGradient>)";

/// The pen is lifted before every `run` points.
std::string PathOf(std::span<const Vec2> points, std::size_t run) {
    // Four points with a `run` of 2 give two separate strokes, and a `run` of the full size gives
    // one. An empty list passes a `run` of 0, but the loop then never divides by it.
    std::string path;
    for (std::size_t i = 0; i < points.size(); ++i) {
        path += fmt::format("{}{:.1f} {:.1f}", i % run == 0 ? 'M' : 'L', points[i].x, points[i].y);
    }
    return path;
}

}  // namespace

const Prop& PropBox::Get(std::string_view name) {
    if (const auto known = props.find(name); known != props.end()) return known->second;

    const std::string svg = Files::Read(folder / fmt::format("{}.svg", name));
    // The search for the bracket starts at the view box, which skips any header before it. Without
    // a view box `start` is not found either, so the test below stops before `svg[box]` is read.
    const std::size_t box = svg.find("viewBox="), start = svg.find('>', box), end = svg.rfind("</svg>");
    Vec2 corner;
    if (start == svg.npos || end == svg.npos || std::sscanf(&svg[box], "viewBox=\"%f %f", &corner.x, &corner.y) != 2) {
        throw std::invalid_argument(fmt::format("the prop \"{}\" is no SVG with a view box", name));
    }
    // The origin is at the middle of the foot, so the corner alone gives the size: a corner of -50
    // -120 means 100 wide and 120 high. The map never moves its entries, so references handed out
    // stay good.
    return props[std::string(name)] = {svg.substr(start + 1, end - start - 1), {-2 * corner.x, -corner.y}};
}

// Six lower-case digits with leading zeros. `Stamp` looks for this very spelling, so the prop
// files must write their greens the same way.
std::string Drawing::Paint(Rgb color) {
    return fmt::format("#{:06x}", color);
}

std::string Drawing::Gradient(Rgb top, Rgb bottom) {
    // The place in the list is the name in the picture, so pairs are only ever appended. Equal
    // pairs share one definition.
    const std::size_t index = std::ranges::find(gradients, std::pair(top, bottom)) - gradients.begin();
    if (index == gradients.size()) gradients.emplace_back(top, bottom);
    return fmt::format("url(#g{})", index);
}

void Drawing::Fill(std::span<const Vec2> outline, const std::string& paint, float opacity) {
    body += fmt::format(R"(<path d="{}Z" fill="{}" opacity="{}"/>)", PathOf(outline, outline.size()), paint, opacity);
}

void Drawing::Line(const std::string& path, Rgb color, float width, float opacity) {
    body += fmt::format(R"(<path d="{}" fill="none" stroke="{}" stroke-width="{}" opacity="{}"/>)", path, Paint(color),
                        width, opacity);
}

void Drawing::Stroke(std::span<const Vec2> line, Rgb color, float width, float opacity) {
    Line(PathOf(line, line.size()), color, width, opacity);
}

void Drawing::Dashes(std::span<const Vec2> ends, Rgb color, float width, float opacity) {
    Line(PathOf(ends, 2), color, width, opacity);
}

void Drawing::Ellipse(Vec2 center, Vec2 radii, Rgb color, float opacity) {
    body += fmt::format(R"(<ellipse cx="{:.0f}" cy="{:.0f}" rx="{:.0f}" ry="{:.0f}" fill="{}" opacity="{}"/>)",
                        center.x, center.y, radii.x, radii.y, Paint(color), opacity);
}

void Drawing::Stamp(const Prop& prop, const Tint& tint, Vec2 foot, Vec2 scale) {
    std::string shapes = Replace(prop.shapes, "url(#tint)", Gradient(tint.light, tint.mid));
    // Each pass also searches what the last one wrote. A light tone equal to the untinted mid or
    // dark would be replaced again, and so would a mid equal to the untinted dark.
    for (const auto tone : {&Tint::light, &Tint::mid, &Tint::dark}) {
        shapes = Replace(shapes, Paint(Untinted.*tone), Paint(tint.*tone));
    }
    body += fmt::format(R"svg(<g transform="matrix({:.2f} 0 0 {:.2f} {:.0f} {:.0f})">{}</g>)svg", scale.x, scale.y,
                        foot.x, foot.y, shapes);
}

std::string Drawing::Finish() const {
    using namespace ui::map_geometry;
    std::string definitions(GlowGradient);
    for (int index = 0; const auto& [top, bottom] : gradients) {
        definitions +=
            fmt::format(R"(<linearGradient id="g{}" x1="0%" y1="0%" x2="0%" y2="100%">)"
                        R"(<stop offset="0" stop-color="{}"/><stop offset="1" stop-color="{}"/></linearGradient>)",
                        index++, Paint(top), Paint(bottom));
    }
    // x runs to both sides of 0, the middle of the picture, which is why props can be placed at
    // plus or minus a distance.
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="{} 0 {} {}"><defs>{}</defs>)"
                       R"(<g stroke-linejoin="round" stroke-linecap="round">{}</g></svg>)",
                       -PictureWidth / 2, PictureWidth, CellHeight + PictureOverlap, definitions, body);
}

}  // namespace glimmer::mapmaking
