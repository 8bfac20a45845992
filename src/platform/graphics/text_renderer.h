#pragma once

#include "platform/graphics/drawable.h"
#include "platform/graphics/text_block.h"

namespace glimmer::inline platform {

/// Text among the sprites, such as a score that rises from a ball. Its style and box are in canvas units. A box is
/// centred on the object; without one, the alignment says which side of the text lies on the object.
class TextRenderer : public WorldDrawable {
public:
    explicit TextRenderer(std::string text = {}, const TextStyle& style = {}, Vec2 box = {})
        : block(std::move(text), style, box) {}

    const std::string& Text() const { return block.Text(); }
    void SetText(std::string_view text) { block.SetText(text); }

    void Paint(Painter& painter) override;

    TextBlock block;
};

}  // namespace glimmer::inline platform
