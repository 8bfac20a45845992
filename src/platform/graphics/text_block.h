#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/math.h"

namespace glimmer::inline platform {

struct TextLayout;

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
enum class FontWeight { Black, Bold };

/// Lengths are canvas units. Outline and shadow shrink with the text.
struct TextStyle {
    float size = 48;
    Color color;
    /// How far the outline reaches beyond the letters; a tenth of the size looks right.
    float outline = 0;
    Color outlineColor = Color::Hex(0x2b1a4f);
    /// No shadow while this is zero.
    Vec2 shadowOffset;
    Color shadowColor = Color::Hex(0x2b1a4f);
    TextAlign align = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    FontWeight weight = FontWeight::Black;
    bool wrap = true;
    /// The share of `size` down to which the text shrinks to fit its box; 1 keeps the size.
    float minScale = 0.4f;
    /// From one baseline to the next, as a share of the size.
    float lineHeight = 1.2f;
    /// Whether tags are read: <color=#RRGGBB>, <color=orange>, <size=60>, <size=80%>, their closing tags, and
    /// <sprite=icons/coin>. Anything else is shown as written. Switch it off for what a player typed.
    bool richText = true;

    bool operator==(const TextStyle&) const = default;
};

/// UTF-8 text in any of our scripts, shaped, wrapped and shrunk to a box. Setting what it already has costs nothing,
/// and it is laid out only when measured or drawn.
class TextBlock {
public:
    TextBlock() = default;
    TextBlock(std::string text, const TextStyle& style, Vec2 box = {})
        : text(std::move(text)), style(style), box(box) {}

    const std::string& Text() const { return text; }
    const TextStyle& Style() const { return style; }
    Vec2 Box() const { return box; }
    void SetText(std::string_view value);
    void SetStyle(const TextStyle& value);
    /// A side of zero is unlimited.
    void SetBox(Vec2 value);

    /// The text without its tags.
    std::string PlainText() const;
    /// What the text takes up once fitted, with its outline.
    Vec2 Size() const;
    float FittedFontSize() const;
    int LineCount() const;
    /// True if it is too big for its box even at the smallest size.
    bool Spills() const;
    /// Whether some character is in none of the fonts.
    bool HasMissingGlyphs() const;

    const TextLayout& Layout() const;

private:
    std::string text;
    TextStyle style;
    Vec2 box;
    mutable std::shared_ptr<const TextLayout> layout;
};

}  // namespace glimmer::inline platform
