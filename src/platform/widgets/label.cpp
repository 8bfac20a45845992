/*
 * Keeps a text block in step with its source, its style and the language. `SetText` and
 * `SetSource` both lead to `Show`, which asks for a new layout when the text differs;
 * `Retranslate` compares revisions and asks the source again after a change of language. Measuring
 * uses two probe blocks, while `Fitted` gives the shown block its box only when it is needed.
 */
#include "platform/widgets/label.h"

#include "platform/graphics/painter.h"
#include "platform/graphics/screen.h"

namespace glimmer::inline platform {
namespace {

/// Even with no limit set, a line ends before the narrowest screen does.
constexpr float LongestLine = Screen::ReferenceCanvas.x - 60;
/// Keeps rounding from wrapping a text in a box made to its measure.
constexpr float Slack = 1;

}  // namespace

const std::string& Label::Text() {
    Retranslate();
    return block.Text();
}

void Label::SetText(std::string_view text) {
    // Otherwise the next change of language would replace this text with the old source's.
    source = nullptr;
    Show(text);
}

void Label::SetSource(std::function<std::string()> textSource) {
    source = std::move(textSource);
    languageRevision = Localization::Revision();
    if (source) Show(source());
}

TextStyle Label::ForReading(TextStyle style) {
    if (Localization::IsRightToLeft() && style.align != TextAlign::Center) {
        style.align = style.align == TextAlign::Left ? TextAlign::Right : TextAlign::Left;
    }
    return style;
}

void Label::Retranslate() {
    if (languageRevision == Localization::Revision()) return;
    block.SetStyle(ForReading(style));
    if (source) {
        SetSource(source);
    } else {
        languageRevision = Localization::Revision();
    }
}

void Label::Show(std::string_view text) {
    if (text == block.Text()) return;
    block.SetText(text);
    RectTransform::Of(Object()).Invalidate();
}

void Label::SetStyle(const TextStyle& value) {
    if (value == style) return;
    style = value;
    block.SetStyle(ForReading(style));
    RectTransform::Of(Object()).Invalidate();
}

void Label::SetFontSize(float size) {
    TextStyle sized = style;
    const float scale = size / sized.size;
    sized.size = size;
    // Outline and shadow keep their proportion: from size 40 to 20, an outline of 4 becomes 2.
    sized.outline *= scale;
    sized.shadowOffset *= scale;
    SetStyle(sized);
}

void Label::SetTextColor(Color textColor) {
    style.color = textColor;
    // No `Invalidate`: a colour changes no measure.
    block.SetStyle(ForReading(style));
}

const TextBlock& Label::Fitted() {
    block.SetBox(RectTransform::Of(Object()).Size() + Slack);
    return block;
}

Vec2 Label::Measure(Vec2 room) {
    const float width = room.x == Unlimited ? LongestLine : room.x;
    const auto sizeIn = [&](TextBlock& probe, float boxWidth) {
        probe.SetText(block.Text());
        probe.SetStyle(style);
        probe.SetBox({boxWidth, 0});
        return probe.Size();
    };

    Vec2 size = sizeIn(unwrapped, 0);
    // A text 420 wide in a room of 300 becomes 300 wide and as high as it wraps at 301. One of
    // 300.4 stays on one line, since `Fitted` allows the same slack.
    if (style.wrap && size.x > width + Slack / 2) size = {width, sizeIn(wrapped, width + Slack).y};
    // An empty label keeps its line, so that nothing jumps when it is filled in.
    size.y = std::max(size.y, style.size * style.lineHeight + 2 * style.outline);
    return glm::min(size, Vec2(width, room.y));
}

void Label::Paint(Painter& painter) {
    if (!block.Text().empty()) painter.Text(Fitted(), RectTransform::Of(Object()).LocalRect());
}

}  // namespace glimmer::inline platform
