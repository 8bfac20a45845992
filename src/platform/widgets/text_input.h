#pragma once

#include <string>

#include "platform/widgets/control.h"

namespace glimmer::inline platform {

class Label;

/// A field to type in. A tap gives it the keyboard; Return or a press elsewhere takes it away.
class TextInput final : public Control {
public:
    enum class Content { Any, Integer, Decimal };

    Event<const std::string&> Changed;
    Event<const std::string&> EditEnded;

    Ref<Label> label;
    /// Shown while the field is empty and idle; optional.
    Ref<Label> placeholder;
    Content content = Content::Any;
    /// For typing, in characters; 0 is no limit.
    int characterLimit = 0;
    /// Return starts a new line.
    bool multiline = false;
    /// Shows a dot for each character, for a secret that others may see over the player's shoulder.
    bool masked = false;

    const std::string& Text() const { return text; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool IsFocused() const { return focused == this; }
    void Focus();
    void EndEdit();

    void OnEnable() override { ShowText(); }
    void OnDisable() override;
    void Update() override;

private:
    void OnTap() override { Focus(); }
    bool Accepts(const std::string& before, std::string_view character) const;
    void ShowText();

    static inline Ref<TextInput> focused;
    std::string text;
};

}  // namespace glimmer::inline platform
