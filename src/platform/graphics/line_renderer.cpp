/*
 * Draws a line through points, either as separate dots or as a strip of quads, with the colour
 * running from one end to the other. `Paint` drops lines without length, which both ways of
 * drawing rely on when they divide by it, and sets the units before it chooses between them.
 */
#include "platform/graphics/line_renderer.h"

#include "platform/graphics/painter.h"

namespace glimmer::inline platform {
namespace {

/// A line beside the middle one, along which the colour is the same.
struct Rail {
    float offset, alpha;
};

/// From the point at `index` to the line's left edge, for a half width of 1. At a bend the two stretches share it.
Vec2 EdgeOffset(const std::vector<Vec2>& points, std::size_t index) {
    constexpr float LongestMitre = 2;
    // At an end of the line the missing stretch counts as zero, so the direction is that of the
    // other one.
    const Vec2 in = index > 0 ? Normalized(points[index] - points[index - 1]) : Vec2();
    const Vec2 out = index + 1 < points.size() ? Normalized(points[index + 1] - points[index]) : Vec2();
    const Vec2 along = Normalized(in + out);
    // Dividing by the cosine of half the bend keeps the width even: a right angle gives 1 / 0.707
    // = 1.41. Sharper bends are held to 2, or the corner would shoot far out.
    return Vec2(-along.y, along.x) / std::max({glm::dot(along, in), glm::dot(along, out), 1 / LongestMitre});
}

}  // namespace

float LineRenderer::Length() const {
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
    return length;
}

void LineRenderer::Paint(Painter& painter) {
    if (Length() <= 0) return;
    // The painter counts canvas units; where one is 0.01 local units, a scale of 100 lets the
    // points be given in local ones.
    painter = worldSpace ? painter.InWorld() : painter.WithTransform(Affine::From({}, 0, Vec2(1 / LocalUnit())));
    if (dotSpacing > 0) {
        PaintDots(painter.WithRoughSizes());
    } else {
        PaintSolid(painter);
    }
}

void LineRenderer::PaintDots(const Painter& painter) const {
    const float length = Length();
    const Vec2 natural = art.Size();
    const Rect dot = Rect::Around({}, {width, natural.x > 0 ? width * natural.y / natural.x : width});
    // `next` is the distance from the line's start to the next dot and `passed` the length of the
    // finished stretches, so the spacing carries on round bends. An offset of 0.7 at spacing 0.5
    // starts at 0.2, and a negative one wraps into range too.
    float next = glm::mod(dotOffset, dotSpacing), passed = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float stretch = glm::distance(points[i - 1], points[i]);
        const Vec2 along = Normalized(points[i] - points[i - 1]);
        for (; stretch > 0 && next <= passed + stretch; next += dotSpacing) {
            const Painter placed =
                painter.WithTransform({along, {-along.y, along.x}, points[i - 1] + along * (next - passed)});
            const Color tint = Lerp(startColor, endColor, next / length);
            if (art) {
                placed.Quad(art, dot, tint);
            } else {
                placed.Solid(dot, tint);
            }
        }
        passed += stretch;
    }
}

void LineRenderer::PaintSolid(const Painter& painter) const {
    // A picture brings its own soft edges; a plain line fades out over one pixel on either side.
    const float half = width / 2, feather = 0.5f / painter.PixelsPerUnit().y, core = std::max(half - feather, 0.0f);
    const std::vector<Rail> rails =
        art ? std::vector<Rail>{{-half, 1}, {half, 1}}
            : std::vector<Rail>{{-half - feather, 0}, {-core, 1}, {core, 1}, {half + feather, 0}};

    const float length = Length();
    std::vector<PaintVertex> vertices;
    float passed = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float reached[] = {passed, passed + glm::distance(points[i - 1], points[i])};
        passed = reached[1];
        const auto corner = [&](int end, Rail rail) {
            const Color color = Lerp(startColor, endColor, reached[end] / length);
            // Neighbouring stretches compute the same offset at the point they share, so they meet
            // without a gap.
            return PaintVertex{points[i - 1 + end] + EdgeOffset(points, i - 1 + end) * rail.offset,
                               Vec2(end, rail.offset > 0), color.WithAlpha(color.a * rail.alpha)};
        };
        for (std::size_t rail = 1; rail < rails.size(); ++rail) {
            const Rail right = rails[rail - 1], left = rails[rail];
            const PaintVertex quad[] = {corner(0, right), corner(1, right), corner(1, left), corner(0, left)};
            for (const int index : {0, 1, 2, 0, 2, 3}) vertices.push_back(quad[index]);
        }
    }
    painter.Triangles(vertices, art);
}

}  // namespace glimmer::inline platform
