#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/graphics/art.h"
#include "platform/graphics/typesetting/text_picture.h"

namespace glimmer::inline platform {

struct InlineSprite {
    Art art;
    Rect area;
};

/// A text fitted to its box. Places are canvas units from the bottom left of `size`.
struct TextLayout {
    Vec2 size;
    float fontSize = 0;
    int lineCount = 0;
    bool spills = false, hasMissingGlyphs = false;
    std::shared_ptr<TextPicture> letters;
    std::vector<InlineSprite> sprites;
};

TextLayout LayOutText(std::string_view text, const TextStyle& style, Vec2 box);
/// The share of the spare room that lies left of and below the text.
Vec2 AlignmentOf(const TextStyle& style);

}  // namespace glimmer::inline platform
