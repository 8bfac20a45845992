/*
 * Measures and paints the letters of a text as one bitmap. `Bounds` unites the ink of the glyphs
 * and adds room for outline, shadow and soft edges; `Rasterise` maps that area onto the pixels
 * asked for. It gathers the letters' coverage, grows it into a silhouette if there is an outline,
 * then paints shadow, outline and letters, from back to front.
 */
#include "platform/graphics/typesetting/text_picture.h"

#include "platform/graphics/typesetting/font.h"

namespace glimmer::inline platform {
namespace {

/// Clear canvas units all round, for soft edges.
constexpr float Margin = 3;
constexpr int Full = 255;

bool IsOnEdge(const Coverage& shape, int x, int y) {
    const std::uint8_t* row = shape.Row(y);
    if (row[x] == 0) return false;
    // The border test comes first, for the neighbours read below don't exist there.
    if (row[x] < Full || x == 0 || y == 0 || x == shape.size.x - 1 || y == shape.size.y - 1) return true;
    // A full pixel beside a partly covered one needs no stamp, since that neighbour is stamped
    // itself.
    return std::min({row[x - 1], row[x + 1], shape.Row(y - 1)[x], shape.Row(y + 1)[x]}) == 0;
}

/// Stamps a disc on every edge pixel. A pixel's coverage tells how far through it the true edge lies, which keeps the
/// result smooth; and unlike a stroked path it leaves no pinholes where strokes crowd.
Coverage Grown(const Coverage& shape, float radius) {
    // Coverage runs out one pixel beyond the radius, so rounding up reaches far enough.
    const int reach = static_cast<int>(std::ceil(radius)), side = 2 * reach + 1;
    std::vector<int> disc;
    for (int y = -reach; y <= reach; ++y) {
        for (int x = -reach; x <= reach; ++x) disc.push_back(RoundToInt((radius - glm::length(Vec2(x, y))) * Full));
    }

    // Edges are sought in `shape` while the copy is written; otherwise fresh rim pixels would be
    // stamped in turn.
    Coverage grown = shape;
    for (int y = 0; y < shape.size.y; ++y) {
        for (int x = 0; x < shape.size.x; ++x) {
            if (!IsOnEdge(shape, x, y)) continue;
            const int depth = shape.Row(y)[x];
            const int left = std::max(x - reach, 0), width = std::min(x + reach + 1, shape.size.x) - left;
            for (int row = std::max(y - reach, 0); row < std::min(y + reach + 1, shape.size.y); ++row) {
                std::uint8_t* target = grown.Row(row) + left;
                // Skips the part of the stamp cut off by the border: at x = 1 with a reach of 3,
                // `left` is 0 and the stamp starts at column 2.
                const int* stamp = &disc[(row - y + reach) * side + left - x + reach];
                for (int i = 0; i < width; ++i) {
                    // For radius 1.5, a pixel 2 away from a full one gets about -127 + 255, or
                    // half coverage. Negative sums lose against the target, so nothing wraps
                    // around in a byte.
                    const int value = stamp[i] + depth < Full ? stamp[i] + depth : Full;
                    target[i] = value > target[i] ? value : target[i];
                }
            }
        }
    }
    return grown;
}

void PaintOver(Bitmap& bitmap, const Coverage& shape, Color color, Vec2i shift = {}) {
    const Pixel ink = ToPixel(color);
    // Keeps both bitmap and shape in range, given equal sizes: ten pixels shifted by 3 paint
    // columns 3 to 9 from 0 to 6.
    const Vec2i first = glm::max(shift, 0), end = glm::min(bitmap.size + shift, bitmap.size);
    for (int y = first.y; y < end.y; ++y) {
        const std::uint8_t* row = shape.Row(y - shift.y);
        for (int x = first.x; x < end.x; ++x) {
            const int over = row[x - shift.x] * ink.a / Full;
            if (over == 0) continue;
            Pixel& pixel = bitmap.At(x, y);
            // Colours aren't premultiplied, so each is weighted by its share of the alpha. `over`
            // is above zero here, and so is the divisor.
            const int under = pixel.a * (Full - over) / Full, alpha = over + under;
            const auto mix = [&](int top, int bottom) {
                return static_cast<std::uint8_t>((top * over + bottom * under) / alpha);
            };
            pixel = {mix(ink.r, pixel.r), mix(ink.g, pixel.g), mix(ink.b, pixel.b), static_cast<std::uint8_t>(alpha)};
        }
    }
}

}  // namespace

const Rect& TextPicture::Bounds() const {
    // Computed once and kept: glyphs and style don't change after construction.
    if (bounds) return *bounds;
    std::optional<Rect> ink;
    for (const PlacedGlyph& glyph : glyphs) {
        const Rect ems = glyph.font->InkBounds(glyph.id);
        if (ems.IsEmpty()) continue;
        const Rect own{glyph.origin + ems.min * glyph.size, glyph.origin + ems.max * glyph.size};
        ink = ink ? Rect{glm::min(ink->min, own.min), glm::max(ink->max, own.max)} : own;
    }
    if (!ink) return bounds.emplace();
    const float rim = style.outline + Margin;
    // The shadow widens only the sides it falls towards. With outline 1 and offset (2, -3), the
    // minimum moves by (-4, -7) and the maximum by (6, 4).
    return bounds.emplace(
        Rect{ink->min - rim + glm::min(style.shadowOffset, 0.0f), ink->max + rim + glm::max(style.shadowOffset, 0.0f)});
}

Bitmap TextPicture::Rasterise(Vec2i pixels) const {
    const Vec2 scale = Vec2(pixels) / Size();
    const auto inkOf = [&](std::optional<Color> only) {
        Coverage coverage(pixels);
        for (const PlacedGlyph& glyph : glyphs) {
            if (only && glyph.color != *only) continue;
            glyph.font->Ink(glyph.id, (glyph.origin - Bounds().min) * scale, glyph.size * scale, coverage);
        }
        return coverage;
    };
    std::vector<Color> colors;
    for (const PlacedGlyph& glyph : glyphs) {
        if (std::ranges::find(colors, glyph.color) == colors.end()) colors.push_back(glyph.color);
    }

    const Coverage letters = inkOf(std::nullopt);
    const bool outlined = style.outline > 0;
    const Coverage silhouette = outlined ? Grown(letters, style.outline * scale.y) : letters;
    // Clear pixels have the colour of the rim, or filtering would give it a dark fringe.
    Bitmap bitmap(pixels, ToPixel((outlined ? style.outlineColor : colors.front()).WithAlpha(0)));
    if (style.shadowOffset != Vec2()) {
        // Offsets point up but bitmap rows run down, hence the minus.
        PaintOver(bitmap, silhouette, style.shadowColor, glm::round(style.shadowOffset * Vec2(scale.x, -scale.y)));
    }
    // Fills the whole silhouette, so that the letters' soft edges blend into the outline.
    if (outlined) PaintOver(bitmap, silhouette, style.outlineColor);
    // With a single colour, the coverage of all letters serves again.
    for (const Color color : colors) PaintOver(bitmap, colors.size() == 1 ? letters : inkOf(color), color);
    return bitmap;
}

}  // namespace glimmer::inline platform
