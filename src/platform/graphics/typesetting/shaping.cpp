#include "platform/graphics/typesetting/shaping.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include <fribidi.h>
#include <hb.h>

namespace glimmer::inline platform {
namespace {

constexpr std::u32string_view NeverStartLine =
    U"!%),.:;?]}…、。，．！？：；）」』】》〉〕・ー〜～々ぁぃぅぇぉっゃゅょァィゥェォッャュョ”’";
constexpr std::u32string_view NeverEndLine = U"([{（「『【《〈〔“‘";
/// French sets these off by a space, and still they belong to the word before.
constexpr std::u32string_view SpacedPunctuation = U"!?:;»%";
constexpr char32_t ZeroWidthSpace = U'\u200B';

hb_script_t ScriptOf(char32_t code) {
    return hb_unicode_script(hb_unicode_funcs_get_default(), code);
}

bool IsNeutral(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

/// Chinese has no spaces, and breaks between any two characters.
bool BreaksAnywhere(char32_t code) {
    return (code >= 0x2e80 && code <= 0x30ff) || (code >= 0x3400 && code <= 0x9fff) ||
           (code >= 0xff00 && code <= 0xff60);
}

bool IsKana(char32_t code) {
    return code >= 0x3041 && code <= 0x30ff && code != U'・';
}

/// What Japanese keeps together: a word in katakana, or in kanji with the hiragana that ends it.
enum class Japanese { Kanji, Hiragana, Katakana, Mark, Other };

Japanese JapaneseOf(char32_t code) {
    if (code >= 0x3041 && code <= 0x309f) return Japanese::Hiragana;
    if (IsKana(code)) return Japanese::Katakana;
    if (code == U'々' || code == U'〆' || code == U'〇' || (code >= 0x3400 && code <= 0x9fff)) return Japanese::Kanji;
    const bool wideLetter =
        (code >= 0xff10 && code <= 0xff19) || (code >= 0xff21 && code <= 0xff3a) || (code >= 0xff41 && code <= 0xff5a);
    if ((code >= 0x3000 && code <= 0x303f) || code == U'・' || code == U'…' || (code >= 0xff00 && code <= 0xff60)) {
        return wideLetter ? Japanese::Other : Japanese::Mark;
    }
    return Japanese::Other;
}

/// Particles end a word even where one stands alone between two kanji.
constexpr std::u32string_view Particles = U"をはがにでとのもへやか";
/// Words that lean on the one after them, as in その間 and もう一度, and verbs in kana that begin a compound, as in
/// やり直す and たどり着く.
constexpr std::array<std::u32string_view, 7> LeaningWords = {U"この", U"その", U"あの",  U"どの",
                                                             U"もう", U"やり", U"たどり"};

/// The polite お and ご belong to the kanji after them.
bool IsHonorific(char32_t code) {
    return code == U'お' || code == U'ご';
}

/// Between two words: after a mark; from a word's hiragana to the next word; where kanji and katakana meet; and
/// from Japanese to a number or a Latin word, which are never torn from the counter or particle after them. A lone
/// kana between kanji that is no particle is the ending inside a compound (飲み込む, 受け取る), so it holds them.
bool BreaksJapaneseBefore(std::u32string_view text, std::size_t at) {
    const auto kindAt = [&](std::size_t i) { return i < text.size() ? JapaneseOf(text[i]) : Japanese::Other; };
    const Japanese first = kindAt(at - 1), second = kindAt(at);
    if (first == Japanese::Mark || second == Japanese::Mark) return true;
    if (first == Japanese::Other) return false;
    if (second == Japanese::Other) return true;
    if (IsHonorific(text[at]) && kindAt(at + 1) == Japanese::Kanji) return true;
    if (first != Japanese::Hiragana) return second != first && second != Japanese::Hiragana;

    if (second == Japanese::Hiragana) {
        return std::ranges::any_of(LeaningWords, [&](std::u32string_view word) {
            const Japanese next = kindAt(at + word.size());
            return text.substr(at).starts_with(word) && (next == Japanese::Kanji || next == Japanese::Katakana);
        });
    }
    if (IsHonorific(text[at - 1]) && second == Japanese::Kanji) return false;
    std::size_t start = at - 1;
    while (start > 0 && kindAt(start - 1) == Japanese::Hiragana) --start;
    const std::u32string_view run = text.substr(start, at - start);
    if (run.size() == 1 && start > 0 && kindAt(start - 1) == Japanese::Kanji && second == Japanese::Kanji &&
        Particles.find(run.front()) == Particles.npos) {
        return false;
    }
    return std::ranges::none_of(LeaningWords, [&](std::u32string_view word) { return run.ends_with(word); });
}

bool KeptTogether(char32_t before, char32_t after) {
    const auto among = [](std::u32string_view set, char32_t code) { return set.find(code) != set.npos; };
    return among(NeverStartLine, after) || among(NeverEndLine, before);
}

/// Whether a line may start at `at`. `japanese` holds the paragraph's characters when it is in Japanese.
bool MayBreakBefore(std::span<const TextCell> cells, std::size_t at, std::u32string_view japanese) {
    const TextCell &before = cells[at - 1], &after = cells[at];
    if (after.IsSpace()) return false;
    if (before.IsSpace() || before.code == ZeroWidthSpace)
        return SpacedPunctuation.find(after.code) == std::u32string_view::npos;
    if (KeptTogether(before.code, after.code)) return false;
    if (before.code == '-') return !IsNeutral(ScriptOf(after.code));
    if (!japanese.empty() &&
        (IsKana(before.code) || IsKana(after.code) || BreaksAnywhere(before.code) || BreaksAnywhere(after.code))) {
        return BreaksJapaneseBefore(japanese, at);
    }
    return BreaksAnywhere(before.code) || BreaksAnywhere(after.code);
}

void ChooseFonts(std::span<TextCell> cells, FontWeight weight) {
    // Our face has the Han characters of Japanese only. A text that needs others takes them all from one fallback.
    const Font& main = Font::Main(weight);
    const auto isHan = [](const TextCell& cell) { return ScriptOf(cell.code) == HB_SCRIPT_HAN; };
    const bool foreignHan = std::ranges::any_of(cells, [&](auto& cell) { return isHan(cell) && !main.Has(cell.code); });

    const Font* previous = &main;
    for (TextCell& cell : cells) {
        if (ScriptOf(cell.code) == HB_SCRIPT_INHERITED && previous->Has(cell.code)) {
            cell.font = previous;
        } else if (cell.sprite || cell.code == '\n' || (main.Has(cell.code) && !(foreignHan && isHan(cell)))) {
            cell.font = &main;
        } else {
            cell.font = &Font::Fallback(cell.code, weight);
        }
        previous = cell.font;
    }
}

class ParagraphShaper {
public:
    ParagraphShaper(std::span<TextCell> cells, std::vector<ShapedGlyph>& glyphs) : cells(cells), glyphs(glyphs) {
        for (const TextCell& cell : cells) codes.push_back(cell.code);
    }

    void Shape() {
        FindLevels();
        for (int start = 0, end = 0; start < Length(); start = end) {
            end = EndOfRun(start);
            if (cells[start].sprite) {
                MeasureSprite(cells[start]);
            } else {
                ShapeRun(start, end);
            }
        }
        // Kana tell Japanese from Chinese, which may break between any two characters.
        std::u32string japanese;
        if (std::ranges::any_of(codes, [](std::uint32_t code) { return IsKana(code); })) {
            for (const TextCell& cell : cells) japanese += cell.code;
        }
        for (int i = 1; i < Length(); ++i) {
            TextCell& cell = cells[i];
            cell.mayStartLine = MayBreakBefore(cells, i, japanese);
            cell.mayStartLineInWord =
                !cell.IsSpace() && !cells[i - 1].IsSpace() && !KeptTogether(cells[i - 1].code, cell.code);
        }
    }

private:
    int Length() const { return static_cast<int>(cells.size()); }

    void FindLevels() {
        std::vector<FriBidiLevel> levels(cells.size());
        FriBidiParType direction = FRIBIDI_PAR_ON;
        if (!fribidi_log2vis(codes.data(), Length(), &direction, nullptr, nullptr, nullptr, levels.data())) return;
        for (int i = 0; i < Length(); ++i) cells[i].level = levels[i];
    }

    /// A run has one font, size, direction and script.
    int EndOfRun(int start) const {
        const TextCell& first = cells[start];
        hb_script_t script = ScriptOf(first.code);
        int end = start + 1;
        for (; end < Length() && !first.sprite; ++end) {
            const TextCell& cell = cells[end];
            if (cell.sprite || cell.font != first.font || cell.size != first.size || cell.level != first.level) break;
            const hb_script_t own = ScriptOf(cell.code);
            if (IsNeutral(script)) script = own;
            if (!IsNeutral(own) && own != script) break;
        }
        return end;
    }

    static void MeasureSprite(TextCell& cell) {
        const Vec2 natural = cell.sprite.Size();
        if (natural.y > 0) cell.advance = cell.size * InlineSpriteHeight * natural.x / natural.y;
    }

    void ShapeRun(int start, int end) {
        const Font& font = *cells[start].font;
        const bool rightToLeft = cells[start].level % 2 == 1;
        const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
        hb_buffer_add_utf32(buffer.get(), codes.data(), Length(), start, end - start);
        hb_buffer_set_direction(buffer.get(), rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        // Left unset, the language would come from the desktop's locale.
        hb_buffer_set_language(buffer.get(), hb_language_from_string("und", -1));
        hb_buffer_guess_segment_properties(buffer.get());
        hb_shape(font.Shaper(), buffer.get(), nullptr, 0);

        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
        const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
        const float unit = cells[start].size * font.EmsPerUnit();
        // Thickened letters need more room, unless they are meant to join.
        const float spacing = rightToLeft ? 0 : cells[start].size * font.Thickening();
        for (unsigned i = 0; i < count; ++i) {
            TextCell& cell = cells[infos[i].cluster];
            if (cell.glyphCount++ == 0) cell.firstGlyph = static_cast<int>(glyphs.size());
            const Vec2 offset = Vec2(places[i].x_offset, places[i].y_offset) * unit;
            glyphs.push_back({infos[i].codepoint, offset + Vec2(cell.advance + spacing / 2, 0)});
            if (places[i].x_advance != 0) cell.advance += static_cast<float>(places[i].x_advance) * unit + spacing;
        }
    }

    std::span<TextCell> cells;
    std::vector<ShapedGlyph>& glyphs;
    std::vector<std::uint32_t> codes;
};

}  // namespace

ShapedText Shape(const std::vector<StyledCharacter>& characters, FontWeight weight) {
    ShapedText text;
    text.cells.reserve(characters.size());
    for (const StyledCharacter& character : characters) text.cells.push_back({character});
    ChooseFonts(text.cells, weight);
    for (auto start = text.cells.begin(); start != text.cells.end();) {
        const auto end = std::ranges::find(start, text.cells.end(), U'\n', &TextCell::code);
        if (start != end) ParagraphShaper({start, end}, text.glyphs).Shape();
        start = end == text.cells.end() ? end : end + 1;
    }
    return text;
}

std::vector<const TextCell*> InVisualOrder(std::span<const TextCell> line) {
    std::vector<const TextCell*> order;
    int deepest = 0;
    for (const TextCell& cell : line) {
        order.push_back(&cell);
        deepest = std::max(deepest, cell.level);
    }
    for (int level = deepest; level > 0; --level) {
        const auto inside = [level](const TextCell* cell) { return cell->level >= level; };
        for (auto end = order.begin(); end != order.end();) {
            const auto start = std::find_if(end, order.end(), inside);
            end = std::find_if_not(start, order.end(), inside);
            std::reverse(start, end);
        }
    }
    return order;
}

}  // namespace glimmer::inline platform
