#pragma once

#include <optional>
#include <vector>

#include "platform/graphics/rendering/picture.h"
#include "platform/graphics/text_block.h"

namespace glimmer::inline platform {

class Font;

/// Lengths are canvas units from the bottom left of the text.
struct PlacedGlyph {
    const Font* font = nullptr;
    unsigned id = 0;
    Vec2 origin;
    float size = 0;
    Color color;
};

/// The letters of a text with their outline and shadow, as one picture: it is one quad, and it fades as a whole, with
/// no outline showing through the letters.
class TextPicture final : public Picture {
public:
    /// The style's outline and shadow are taken as they stand.
    TextPicture(std::vector<PlacedGlyph> glyphs, const TextStyle& style) : glyphs(std::move(glyphs)), style(style) {}

    const std::vector<PlacedGlyph>& Glyphs() const { return glyphs; }
    const Rect& Bounds() const;
    Vec2 Size() const override { return Bounds().Size(); }
    Bitmap Rasterise(Vec2i pixels) const override;

private:
    std::vector<PlacedGlyph> glyphs;
    TextStyle style;
    mutable std::optional<Rect> bounds;
};

}  // namespace glimmer::inline platform
