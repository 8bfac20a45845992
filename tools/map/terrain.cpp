/*
 * Paints the flat layers of one pattern's picture: ground, patches, the border to the landscape
 * below, and the road. Curves are plain lists of points: a centre line is shifted, widened into a
 * band or walked at even distances, and the resulting shapes go to the Drawing from back to front.
 * Opaque layers cover what lies under them, so PaintBorder must follow PaintGround, and PaintRoad
 * must follow PaintBorder or its lower stretch would vanish. The random stream is shared and
 * advanced by the calls, so changing their order or number of draws changes the picture.
 */
#include "tools/map/terrain.h"

#include <functional>
#include <numbers>

#include "ui/scenes/map_geometry.h"

namespace glimmer::mapmaking {
namespace {

using namespace ui::map_geometry;
using Line = std::vector<Vec2>;

constexpr float Turn = 2 * std::numbers::pi_v<float>;
/// A little outside the picture.
constexpr float Side = PictureWidth / 2 + 20, Top = -20, Bottom = CellHeight + 40;
// The border's wave adds at most 42 and a river's bank 66, so a river reaches 160 + 42 + 66 = 268
// above the bottom, within BorderDepth's 290.
constexpr float BorderMiddle = CellHeight - 160, BorderHalf = 54, RoadWidth = 104;
constexpr Rgb White = 0xffffff, Ink = 0x2b1a4f;
constexpr Tint BridgeWood{0xf2c888, 0xd9a05c, 0x7a4628}, StairStone{0xf4f0ff, 0xcdc6e8, 0x6d6494};

Line Shifted(Line line, Vec2 by) {
    for (Vec2& point : line) point += by;
    return line;
}

/// The area between a line and its copy `depth` below.
Line Band(Line line, float depth) {
    // The lower copy is appended backwards, so the outline runs round the area instead of crossing
    // itself: a, b becomes a, b, b', a'.
    const Line lower = Shifted(line, {0, depth});
    line.insert(line.end(), lower.rbegin(), lower.rend());
    return line;
}

// The waves repeat a whole 3 and 5 times per turn, so the outline closes without a jump. The
// radius varies by at most 11 percent, and equal phases give matching shapes at different sizes.
Line Blob(Vec2 center, Vec2 radii, float phase) {
    constexpr int Corners = 44;
    Line outline;
    for (int i = 0; i < Corners; ++i) {
        const float angle = Turn * static_cast<float>(i) / Corners;
        const float swell = 1 + 0.07f * std::sin(3 * angle + phase) + 0.04f * std::sin(5 * angle + 2 * phase);
        outline.push_back(center + swell * radii * Vec2(std::cos(angle), std::sin(angle)));
    }
    return outline;
}

/// Calls back at even distances along a line, with the point and the direction across it.
void Along(const Line& line, float gap, const std::function<void(Vec2 point, Vec2 across)>& visit) {
    // The distance left is carried from segment to segment. With a gap of 80 and segments of 20 it
    // goes 40, 20, 0, so the first visit is at the start of the third. It never drops below zero,
    // so a segment of no length is skipped before anything is divided by it.
    float toGo = gap / 2;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const Vec2 step = line[i] - line[i - 1];
        const float length = glm::length(step);
        for (; toGo < length; toGo += gap) visit(line[i - 1] + step * (toGo / length), Vec2(-step.y, step.x) / length);
        toGo -= length;
    }
}

void Pave(Drawing& drawing, const Line& line, Paving paving, const Tint& tint, RandomStream& chance) {
    drawing.Stroke(line, Ink, RoadWidth + 38, 0.1f);
    drawing.Stroke(line, tint.dark, RoadWidth + 14);
    if (paving == Paving::Rainbow) {
        constexpr Rgb Stripes[] = {White, 0xff9ab8, 0xffd98a, 0xb4f2b0, 0x9fe0ff};
        // Each stripe covers the middle of the wider one before it, at widths 108, 94, 70, 46 and
        // 22, so the order of the colours matters.
        for (float width = RoadWidth + 4; const Rgb stripe : Stripes) {
            drawing.Stroke(line, stripe, width);
            width -= stripe == White ? 14 : 24;
        }
        return;
    }
    drawing.Stroke(line, tint.mid, RoadWidth);
    if (paving == Paving::Planks) {
        Line joints;
        Along(line, 27, [&](Vec2 point, Vec2 across) {
            joints.insert(joints.end(), {point - across * (RoadWidth / 2), point + across * (RoadWidth / 2)});
        });
        drawing.Stroke(line, tint.light, RoadWidth * 0.6f, 0.6f);
        return drawing.Dashes(joints, tint.dark, 3.5f, 0.7f);
    }
    drawing.Stroke(line, tint.light, RoadWidth * 0.62f, 0.7f);
    Along(line, 44, [&](Vec2 point, Vec2 across) {
        const float size = chance.Range(4.0f, 10.0f);
        drawing.Ellipse(point + across * chance.Range(-38.0f, 38.0f), {size, size * 0.65f}, tint.dark, 0.3f);
    });
}

/// A bridge or a stair: boards across the road, between two rails.
void PaintCrossing(Drawing& drawing, const Line& line, const Tint& tint) {
    // The line must be longer than 11, half the gap, or the rails stay empty and have no ends for
    // posts.
    Line boards, rails[2];
    Along(line, 22, [&](Vec2 point, Vec2 across) {
        rails[0].push_back(point - across * 72.0f);
        rails[1].push_back(point + across * 72.0f);
        boards.insert(boards.end(), {rails[0].back(), rails[1].back()});
    });
    // Boards lie 22 apart, so the dark ones, 32 wide, merge into one surface and the light ones,
    // 19 wide, leave dark joints of 3.
    drawing.Dashes(boards, tint.dark, 32);
    drawing.Dashes(boards, tint.light, 19);
    for (const Line& rail : rails) {
        drawing.Stroke(rail, tint.dark, 22);
        drawing.Stroke(rail, tint.mid, 13);
        for (const Vec2& post : {rail.front(), rail.back()}) {
            drawing.Ellipse(post, {17, 17}, tint.dark);
            drawing.Ellipse(post - Vec2(0, 2), {12, 12}, tint.light);
        }
    }
}

}  // namespace

void PaintGround(Drawing& drawing, const Landscape& land, RandomStream& chance) {
    drawing.Fill(Band({{-Side, Top}, {Side, Top}}, Bottom - Top), drawing.Gradient(land.groundHigh, land.groundLow));
    for (int i = 0; i < 26; ++i) {
        const Vec2 radii = Vec2(1, 0.42f) * chance.Range(110.0f, 260.0f);
        // A spot's centre is at least its own height radius below the top, which keeps the upper
        // edge plain for the next pattern to continue.
        const Vec2 center{chance.Range(-Side, Side), chance.Range(radii.y, CellHeight - BorderDepth)};
        drawing.Ellipse(center, radii, i % 3 ? White : Ink, i % 3 ? 0.08f : 0.04f);
    }
}

void PaintPatch(Drawing& drawing, const Landscape& land, const Patch& patch, RandomStream& chance) {
    // One phase for all four blobs keeps the rims parallel. The last is 6 smaller but 3 lower, so
    // the dark rim is about 9 thick at the top and 3 at the bottom.
    const float phase = chance.Range(0.0f, Turn);
    drawing.Fill(Blob(patch.center + Vec2(0, 6), patch.radii + 32.0f, phase), Drawing::Paint(White), 0.25f);
    drawing.Fill(Blob(patch.center + Vec2(0, 3), patch.radii + 17.0f, phase), Drawing::Paint(land.shore));
    drawing.Fill(Blob(patch.center, patch.radii, phase), Drawing::Paint(land.patch.dark));
    drawing.Fill(Blob(patch.center + Vec2(0, 3), patch.radii - 6.0f, phase),
                 drawing.Gradient(land.patch.mid, land.patch.light));
}

void PaintBorder(Drawing& drawing, const Landscape& land, const Landscape& below, RandomStream& chance) {
    const Tint& tint = land.borderTint;
    const float phase = chance.Range(0.0f, Turn);
    Line middle;
    for (float x = -Side; x <= Side; x += 20) {
        // Level in the middle, where the road crosses.
        const float swing = std::min(std::abs(x) / 400, 1.0f);
        middle.emplace_back(x, BorderMiddle + swing * (34 * std::sin(x / 170 + phase) + 8 * std::sin(x / 53)));
    }
    const Line upper = Shifted(middle, {0, -BorderHalf});
    // Covers the ground down past the picture's end: even where the wave rises by 42, the band
    // ends 88 below it.
    drawing.Fill(Band(middle, BorderDepth), Drawing::Paint(below.groundHigh));

    Line marks;
    switch (land.border) {
        case Border::River:
            drawing.Stroke(middle, tint.dark, 2 * BorderHalf + 24);
            drawing.Stroke(middle, tint.mid, 2 * BorderHalf);
            drawing.Stroke(middle, tint.light, BorderHalf, 0.5f);
            Along(middle, 80, [&](Vec2 point, Vec2 across) {
                point += across * chance.Range(-36.0f, 36.0f);
                // Turning the across direction back gives the line's own, so each mark is 36 long
                // and follows the current.
                marks.insert(marks.end(), {point, point + Vec2(across.y, -across.x) * 36.0f});
            });
            return drawing.Dashes(marks, White, 6, 0.7f);
        case Border::Cliff:
            drawing.Fill(Band(upper, 2 * BorderHalf + 26), Drawing::Paint(Ink), 0.16f);
            drawing.Fill(Band(upper, 2 * BorderHalf), Drawing::Paint(tint.dark));
            Along(upper, 62, [&](Vec2 point, Vec2) {
                const Vec2 radii{chance.Range(30.0f, 40.0f), BorderHalf};
                // The point's x serves as the phase, so each rock has its own outline and its dark
                // rim shares it.
                drawing.Fill(Blob(point + Vec2(0, BorderHalf + 2), radii + 4.0f, point.x), Drawing::Paint(tint.dark));
                drawing.Fill(Blob(point + Vec2(0, BorderHalf), radii, point.x), drawing.Gradient(tint.light, tint.mid));
            });
            // The shadow reaches 29 below the edge and the ground painted next covers 18, leaving
            // a strip of 11 under the overhang.
            drawing.Stroke(Shifted(upper, {0, 14}), Ink, 30, 0.2f);
            drawing.Stroke(upper, land.groundLow, 36);
            return Along(upper, 46, [&](Vec2 point, Vec2) {
                drawing.Ellipse(point + Vec2(0, 10), {28, chance.Range(12.0f, 22.0f)}, land.groundLow);
            });
        case Border::Clouds:
            // Rows go from the lowest to the highest, each overlapping the last. Neighbours are at
            // most 84 + 28 = 112 apart and at least 59.8 wide to each side, so no row has gaps.
            for (const auto& [drop, color] : {std::pair{30.0f, tint.mid}, {12.0f, tint.light}, {-22.0f, White}}) {
                Along(middle, 84, [&](Vec2 point, Vec2) {
                    drawing.Ellipse(point + Vec2(chance.Range(-14.0f, 14.0f), drop),
                                    Vec2(1.15f, 1) * chance.Range(52.0f, 72.0f), color);
                });
            }
    }
}

void PaintRoad(Drawing& drawing, const Road& road, const Landscape& land, const Landscape* below,
               RandomStream& chance) {
    // The ends run out of the picture, so that their round caps don't show.
    Line lower{{0, Bottom + RoadWidth}}, upper, crossing;
    for (const Vec2& point : road.points) {
        (below && point.y > BorderMiddle ? lower : upper).push_back(point);
        // Reaches 90 to either side of the middle, 24 beyond a river's banks.
        if (std::abs(point.y - BorderMiddle) < BorderHalf + 36) crossing.push_back(point);
    }
    upper.emplace_back(0, Top - RoadWidth);
    if (below) Pave(drawing, lower, below->paving, below->road, chance);
    Pave(drawing, upper, land.paving, land.road, chance);
    // Painted last, the crossing hides the join of the two pavings. Cliffs and clouds both get the
    // stair.
    if (below) PaintCrossing(drawing, crossing, land.border == Border::River ? BridgeWood : StairStone);
}

}  // namespace glimmer::mapmaking
