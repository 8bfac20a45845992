/*
 * Decodes and encodes UTF-8 by hand and maps letter case over the decoded code points. Decoding,
 * validating and cutting a prefix share one step that takes a single code point off the front, so
 * they agree on what counts as one. The case functions go through decoding and back, so their
 * results are valid UTF-8 even where the input isn't.
 */
#include <clocale>
#include <cwctype>

#include "platform/text/strings.h"

namespace glimmer::inline platform {
namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsCodePoint(char32_t value) {
    // The range left out holds the surrogates, which belong to UTF-16 and are no characters.
    return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

/// Takes one code point off a text that is not empty, or one byte if it starts with none.
std::optional<char32_t> TakeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    // Only the lead byte is taken until the whole sequence has proved good, so a failure loses one
    // byte: after a stray 0xC3, a following "A" is still read.
    text.remove_prefix(1);
    if (lead < 0x80) return lead;
    if (lead < 0xC0 || lead > 0xF4) return std::nullopt;

    const size_t following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    if (text.size() < following) return std::nullopt;
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07. For C3 A9 that is 3, and 3 << 6
    // | 0x29 gives U+00E9.
    char32_t value = lead & (0x3F >> following);
    for (const char byte : text.substr(0, following)) {
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        value = value << 6 | (byte & 0x3F);
    }
    constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
    // Refuses values written longer than needed, such as C0 80 for 0.
    if (value < Smallest[following] || !IsCodePoint(value)) return std::nullopt;
    text.remove_prefix(following);
    return value;
}

locale_t UnicodeLocale() {
    // Made once on first use and kept for the whole run; the process's own locale stays untouched.
    // The "C" fallback maps ASCII letters only.
    static const locale_t locale = [] {
        const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        return unicode ? unicode : newlocale(LC_CTYPE_MASK, "C", nullptr);
    }();
    return locale;
}

std::string MapCase(std::string_view text, wint_t (*map)(wint_t, locale_t)) {
    std::u32string codePoints = DecodeUtf8(text);
    for (char32_t& codePoint : codePoints) codePoint = map(codePoint, UnicodeLocale());
    return EncodeUtf8(codePoints);
}

}  // namespace

std::string ToUpper(std::string_view text) {
    return MapCase(text, towupper_l);
}

std::string ToLower(std::string_view text) {
    return MapCase(text, towlower_l);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Undecodable bytes become U+FFFD on both sides, so texts that differ only in those compare
    // equal.
    return ToUpper(a) == ToUpper(b);
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string codePoints;
    while (!text.empty()) codePoints += TakeCodePoint(text).value_or(Replacement);
    return codePoints;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    constexpr unsigned Lead[] = {0, 0xC0, 0xE0, 0xF0};
    std::string text;
    for (char32_t value : codePoints) {
        if (!IsCodePoint(value)) value = Replacement;
        int following = value < 0x80 ? 0 : value < 0x800 ? 1 : value < 0x10000 ? 2 : 3;
        // U+20AC has two following bytes: 0xE0 | 2 gives E2, then come 82 and AC.
        text += static_cast<char>(Lead[following] | value >> 6 * following);
        while (following-- > 0) text += static_cast<char>(0x80 | (value >> 6 * following & 0x3F));
    }
    return text;
}

bool IsValidUtf8(std::string_view text) {
    // Looking for U+FFFD in decoded text wouldn't do, as a valid text may contain it.
    while (!text.empty()) {
        if (!TakeCodePoint(text)) return false;
    }
    return true;
}

size_t Utf8Length(std::string_view text) {
    return DecodeUtf8(text).size();
}

std::string Utf8Prefix(std::string_view text, size_t count) {
    std::string_view rest = text;
    for (; count > 0 && !rest.empty(); --count) TakeCodePoint(rest);
    // Returns the original bytes, with invalid ones unreplaced and counted as one each. A count
    // beyond the end gives the whole text.
    return std::string(text.substr(0, text.size() - rest.size()));
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view Mark = "\xEF\xBB\xBF";
    return text.starts_with(Mark) ? text.substr(Mark.size()) : text;
}

}  // namespace glimmer::inline platform
