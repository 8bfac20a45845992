#pragma once

#include <string_view>
#include <vector>

#include "platform/graphics/art.h"
#include "platform/graphics/text_block.h"

namespace glimmer::inline platform {

struct StyledCharacter {
    char32_t code = 0;
    Color color;
    /// In canvas units, before fitting.
    float size = 0;
    /// Shown in place of the character.
    Art sprite;
};

/// The characters of `text`, with its tags applied if the style allows tags.
std::vector<StyledCharacter> ReadMarkup(std::string_view text, const TextStyle& style);

}  // namespace glimmer::inline platform
