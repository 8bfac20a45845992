/*
 * Turns tagged text into a flat list of characters, each with its own colour and size and perhaps
 * a sprite. `Read` walks the decoded text and offers what lies between `<` and the next `>` to
 * `Apply`, which opens or closes a style or adds a sprite. What `Apply` refuses is read on as
 * plain text.
 */
#include "platform/graphics/typesetting/markup.h"

#include <charconv>

#include "platform/text/strings.h"

namespace glimmer::inline platform {
namespace {

constexpr char32_t ObjectReplacement = U'\uFFFC';
constexpr float LargestSize = 1000;

constexpr std::pair<std::string_view, std::uint32_t> NamedColors[] = {
    {"black", 0x000000},  {"blue", 0x2f8cf0}, {"green", 0x2fb344}, {"orange", 0xff8000},
    {"purple", 0xa020f0}, {"red", 0xf0304a},  {"white", 0xffffff}, {"yellow", 0xffe030},
};

std::optional<Color> ParseColor(std::string_view value) {
    for (const auto& [name, rgb] : NamedColors) {
        if (value == name) return Color::Hex(rgb);
    }
    if (!value.starts_with('#') || (value.size() != 7 && value.size() != 9)) return std::nullopt;
    std::uint32_t bits = 0;
    const char* end = value.data() + value.size();
    // Parsing must reach the very end, so "#12345g" is no colour.
    if (std::from_chars(value.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
    // Nine characters carry alpha last: #ff800080 splits into 0xff8000 and 128 / 255, about 0.5.
    return value.size() == 7 ? Color::Hex(bits) : Color::Hex(bits >> 8, static_cast<float>(bits & 0xff) / 255);
}

std::optional<float> ParseSize(std::string_view value, float normal) {
    const bool relative = value.ends_with('%');
    // `relative` counts as 1 here and cuts off the percent sign.
    const std::optional<float> number = TryParse<float>(value.substr(0, value.size() - relative));
    if (!number || *number <= 0) return std::nullopt;
    return std::min(relative ? normal * *number / 100 : *number, LargestSize);
}

class MarkupReader {
public:
    explicit MarkupReader(const TextStyle& style) : style(style), colors{style.color}, sizes{style.size} {}

    std::vector<StyledCharacter> Read(std::u32string_view text) {
        for (std::size_t at = 0; at < text.size(); ++at) {
            const std::size_t end = style.richText && text[at] == '<' ? text.find('>', at) : text.npos;
            if (end != text.npos && Apply(EncodeUtf8(text.substr(at + 1, end - at - 1)))) {
                // The loop's own step then moves past the `>`.
                at = end;
            } else if (text[at] != '\r') {
                // After a refused tag only its `<` is added and reading goes on right behind it,
                // so in "a < b <size=60>" the real tag is still found.
                Add(text[at] == '\t' ? U' ' : text[at]);
            }
        }
        return std::move(characters);
    }

private:
    void Add(char32_t code, Art sprite = {}) {
        characters.push_back({code, colors.back(), sizes.back(), std::move(sprite)});
    }

    /// False if it is no tag of ours.
    bool Apply(std::string_view tag) {
        if (tag == "/color") return Close(colors);
        if (tag == "/size") return Close(sizes);
        const std::size_t equals = tag.find('=');
        if (equals == tag.npos) return false;
        const std::string_view name = tag.substr(0, equals);
        const std::string value = Trim(tag.substr(equals + 1), "\"");
        if (name == "color") return Open(colors, ParseColor(value));
        // A percentage is of the style's size, not the enclosing tag's: 50% inside 50% of 48 is
        // still 24.
        if (name == "size") return Open(sizes, ParseSize(value, style.size));
        if (name != "sprite" || !Art::Exists(value)) return false;
        Add(ObjectReplacement, value);
        return true;
    }

    template <class T>
    static bool Open(std::vector<T>& stack, std::optional<T> value) {
        // A value that can't be read opens nothing, and the tag is shown as written.
        if (value) stack.push_back(*value);
        return value.has_value();
    }

    template <class T>
    static bool Close(std::vector<T>& stack) {
        // The bottom entry is the style's own and must stay, because `Add` reads the top of both
        // stacks. A closing tag too many is swallowed without effect.
        if (stack.size() > 1) stack.pop_back();
        return true;
    }

    const TextStyle& style;
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::vector<StyledCharacter> characters;
};

}  // namespace

std::vector<StyledCharacter> ReadMarkup(std::string_view text, const TextStyle& style) {
    return MarkupReader(style).Read(DecodeUtf8(text));
}

}  // namespace glimmer::inline platform
