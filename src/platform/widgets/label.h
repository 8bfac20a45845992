#pragma once

#include <functional>
#include <string>

#include "platform/graphics/drawable.h"
#include "platform/graphics/text_block.h"
#include "platform/text/localization.h"
#include "platform/widgets/rect_transform.h"

namespace glimmer::inline platform {

/// Text in its object's rectangle. It wraps and then shrinks to stay inside.
class Label final : public Drawable, public Measurable {
public:
    explicit Label(const TextStyle& style = {}) : block({}, ForReading(style)), style(style) {}

    const std::string& Text();
    /// Shown as it is, in any language.
    void SetText(std::string_view text);
    void SetNumber(long long number) { SetText(std::to_string(number)); }
    /// Translated now and whenever the language changes; the arguments fill the phrase's places.
    template <class... Args>
    void SetPhrase(Phrase phrase, Args... arguments) {
        SetSource([=] { return Tr(phrase, arguments...); });
    }
    /// Asked now and whenever the language changes.
    void SetSource(std::function<std::string()> textSource);

    /// As it was set: a text set to the left stands right in a language read from the right.
    const TextStyle& Style() const { return style; }
    void SetStyle(const TextStyle& style);
    void SetFontSize(float size);
    /// The letters only; `color` tints the outline too.
    void SetTextColor(Color textColor);

    /// The text as fitted to the rectangle.
    const TextBlock& Fitted();
    void Retranslate();

    Vec2 Measure(Vec2 room) override;
    void Paint(Painter& painter) override;
    void OnEnable() override { Retranslate(); }

private:
    static TextStyle ForReading(TextStyle style);
    void Show(std::string_view text);

    TextBlock block;
    TextStyle style;
    /// Kept apart from `block`, so that measuring again shapes nothing again.
    TextBlock unwrapped, wrapped;
    std::function<std::string()> source;
    int languageRevision = 0;
};

}  // namespace glimmer::inline platform
