/*
 * Holds a text with its style and box, and caches the layout made from them. A setter that changes
 * one of the three drops the cache, and `Layout`, which the measuring methods go through, builds
 * it again when it is missing.
 */
#include "platform/graphics/text_block.h"

#include "platform/graphics/typesetting/markup.h"
#include "platform/graphics/typesetting/text_layout.h"
#include "platform/text/strings.h"

namespace glimmer::inline platform {

void TextBlock::SetText(std::string_view value) {
    if (text == value) return;
    text = value;
    layout.reset();
}

void TextBlock::SetStyle(const TextStyle& value) {
    // `exchange` stores the new value and hands back the old one to compare.
    if (std::exchange(style, value) != value) layout.reset();
}

void TextBlock::SetBox(Vec2 value) {
    if (std::exchange(box, value) != value) layout.reset();
}

std::string TextBlock::PlainText() const {
    std::u32string plain;
    for (const StyledCharacter& character : ReadMarkup(text, style)) {
        // A sprite's code is only a placeholder.
        if (!character.sprite) plain += character.code;
    }
    return EncodeUtf8(plain);
}

Vec2 TextBlock::Size() const {
    return Layout().size;
}

float TextBlock::FittedFontSize() const {
    return Layout().fontSize;
}

int TextBlock::LineCount() const {
    return Layout().lineCount;
}

bool TextBlock::Spills() const {
    return Layout().spills;
}

bool TextBlock::HasMissingGlyphs() const {
    return Layout().hasMissingGlyphs;
}

const TextLayout& TextBlock::Layout() const {
    // Copies of a block share this layout until one of them changes and drops its own pointer.
    if (!layout) layout = std::make_shared<TextLayout>(LayOutText(text, style, box));
    return *layout;
}

}  // namespace glimmer::inline platform
