/*
 * Edits the text of the one field that has the focus, a UTF-8 character at a time. In each frame
 * Update works on a copy of the text, passes what was typed through Accepts and hands the result
 * to SetText, which raises Changed if anything differs. ShowText then brings the label and
 * placeholder in line.
 */
#include "platform/widgets/text_input.h"

#include "platform/input/input.h"
#include "platform/widgets/label.h"

namespace glimmer::inline platform {
namespace {

bool StartsCharacter(char byte) {
    // In UTF-8, the bytes after a character's first have the form 10xxxxxx.
    return (static_cast<unsigned char>(byte) & 0xc0) != 0x80;
}

void RemoveLastCharacter(std::string& text) {
    const auto start = std::find_if(text.rbegin(), text.rend(), StartsCharacter);
    // The base of a reverse iterator lies one past the byte it found, hence the step back.
    text.erase(start == text.rend() ? text.begin() : std::prev(start.base()), text.end());
}

}  // namespace

void TextInput::SetText(std::string value) {
    if (text == value) return;
    SetTextWithoutNotify(value);
    Changed.Raise(value);
}

void TextInput::SetTextWithoutNotify(std::string value) {
    text = std::move(value);
    ShowText();
}

void TextInput::Focus() {
    if (IsFocused()) return;
    if (focused) focused->EndEdit();
    focused = this;
    ShowText();
}

void TextInput::EndEdit() {
    if (!IsFocused()) return;
    // Cleared before ShowText, which would otherwise still draw the cursor bar.
    focused = nullptr;
    ShowText();
    // A copy, so a listener that sets the text doesn't change its own argument.
    EditEnded.Raise(std::string(text));
}

void TextInput::OnDisable() {
    Control::OnDisable();
    EndEdit();
}

void TextInput::Update() {
    if (!IsFocused()) return;
    const bool returned = Input::KeyDown("Return");
    std::string edited = text;
    if (Input::KeyDown("Backspace")) RemoveLastCharacter(edited);

    const std::string typed = (returned && multiline ? "\n" : "") + Input::TypedText();
    for (auto start = typed.begin(); start != typed.end();) {
        const auto end = std::find_if(std::next(start), typed.end(), StartsCharacter);
        if (Accepts(edited, {start, end})) edited.append(start, end);
        start = end;
    }
    SetText(std::move(edited));

    if ((returned && !multiline) || (Input::PointerDown() && !IsPressed()) || !IsUsable()) EndEdit();
}

bool TextInput::Accepts(const std::string& before, std::string_view character) const {
    // Counts characters, not bytes: an accented letter of two bytes takes one place.
    if (characterLimit > 0 && std::ranges::count_if(before, StartsCharacter) >= characterLimit) return false;
    const char first = character.front();
    if (content == Content::Any) return first != '\n' || multiline;
    // In a number a minus can only come first, and a decimal takes one point: after -1.5 both are
    // refused.
    if (first == '-') return before.empty();
    if (first == '.') return content == Content::Decimal && before.find('.') == std::string::npos;
    return first >= '0' && first <= '9';
}

void TextInput::ShowText() {
    std::string shown;
    if (masked) {
        for (auto count = std::ranges::count_if(text, StartsCharacter); count > 0; --count) shown += "\u2022";
    } else {
        shown = text;
    }
    if (label) label->SetText(IsFocused() ? shown + "|" : shown);
    if (placeholder) placeholder->SetEnabled(text.empty() && !IsFocused());
}

}  // namespace glimmer::inline platform
