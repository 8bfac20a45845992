#pragma once

#include <span>
#include <vector>

#include "platform/graphics/typesetting/font.h"
#include "platform/graphics/typesetting/markup.h"

namespace glimmer::inline platform {

struct ShapedGlyph {
    unsigned id = 0;
    /// From its cell's left end on the baseline.
    Vec2 offset;
};

/// A character and its glyphs. Characters that fuse (a ligature, a letter and its marks) give them all to the first.
/// Lengths are canvas units, before fitting.
struct TextCell : StyledCharacter {
    const Font* font = nullptr;
    /// The depth of direction changes; odd runs right to left.
    int level = 0;
    float advance = 0;
    int firstGlyph = 0, glyphCount = 0;
    /// Between two words, or anywhere in a language without spaces that allows it.
    bool mayStartLine = false;
    /// Where a word that fits no line may be torn: never before a closing mark or after an opening one.
    bool mayStartLineInWord = false;

    bool IsSpace() const { return code == ' ' || code == U'\u3000'; }
};

/// In reading order.
struct ShapedText {
    std::vector<TextCell> cells;
    std::vector<ShapedGlyph> glyphs;
};

/// The height of a picture in a line, in ems.
inline constexpr float InlineSpriteHeight = 1.1f;

ShapedText Shape(const std::vector<StyledCharacter>& characters, FontWeight weight);
/// The cells of one line from left to right.
std::vector<const TextCell*> InVisualOrder(std::span<const TextCell> line);

}  // namespace glimmer::inline platform
