/*
 * Draws the text block in its box, centred on the object's origin.
 */
#include "platform/graphics/text_renderer.h"

#include "platform/graphics/painter.h"

namespace glimmer::inline platform {

void TextRenderer::Paint(Painter& painter) {
    painter.Text(block, Rect::Around({}, block.Box()));
}

}  // namespace glimmer::inline platform
