/*
 * Lays out short texts with TextBlock and checks the outcome by line count, fitted size, glyph
 * ids, glyph positions and colours. Box widths are mostly measured at run time from a sample text,
 * so the breaks asked for don't hang on one font's metrics. The small helpers turn a finished
 * layout into plain lists or strings, which the script tests compare with lines or glyph orders
 * written out by hand.
 */
#include "platform/graphics/text_block.h"

#include <gtest/gtest.h>

#include "platform/graphics/typesetting/text_layout.h"
#include "platform/text/strings.h"

namespace glimmer {
namespace {

// The ids come in the order the layout placed them, which the Arabic test compares with a
// left-to-right reading of the line.
std::vector<unsigned> GlyphsOf(const std::string& text, Vec2 box = {}) {
    const TextBlock block(text, {}, box);
    std::vector<unsigned> ids;
    for (const PlacedGlyph& glyph : block.Layout().letters->Glyphs()) ids.push_back(glyph.id);
    return ids;
}

// Measured in the default style, so a box made from it only suits blocks that keep the default
// size and outline.
float WidthOf(const std::string& text) {
    return TextBlock(text, {}).Size().x;
}

TEST(TextBlock, EveryScriptHasGlyphsAndFitsItsBox) {
    for (const char* text : {"Größere Überraschungen, ¿qué? İşğ œ", "Спасите всех цыплят из пузырей",
                             "أنقذ كل الكتاكيت من الفقاعات", "すべてのひよこを泡から助け出そう！",
                             "把所有小鸡从泡泡里救出来，继续游戏", "거품 속의 병아리를 모두 구하세요"}) {
        // A box height of 0 sets no limit to fit, so that case is held to a plain 400 below.
        for (const Vec2& box : {Vec2(300, 130), Vec2(500, 60), Vec2(330, 0)}) {
            const TextBlock block(text, {.outline = 5}, box);
            EXPECT_FALSE(block.HasMissingGlyphs() || block.Spills()) << text;
            EXPECT_LE(block.Size().x, box.x + 0.1f) << text;
            EXPECT_LE(block.Size().y, box.y > 0 ? box.y + 0.1f : 400) << text;
        }
    }
    // A private-use code point that the fonts are expected to lack, which shows that the check
    // above can fail at all.
    EXPECT_TRUE(TextBlock("\U0010FFFD", {}).HasMissingGlyphs());
}

TEST(TextBlock, WrapsBeforeItShrinksAndShrinksBeforeItSplitsAWord) {
    const float word = WidthOf("bubble");
    // One unit wider than a single word: both words fit at full size, but only on two lines.
    TextBlock block("bubble bubble", {}, {word + 1, 200});
    EXPECT_EQ(block.LineCount(), 2);
    EXPECT_EQ(block.FittedFontSize(), 48);

    // Half the width halves the size, 48 to 24, and the words are still whole on their two lines.
    block.SetBox({word / 2, 200});
    EXPECT_EQ(block.LineCount(), 2);
    EXPECT_NEAR(block.FittedFontSize(), 24, 0.5f);

    // Keeping the words whole would now take size 12; more than two lines means they were split
    // instead.
    block.SetBox({word / 4, 200});
    EXPECT_GT(block.LineCount(), 2);
    EXPECT_FALSE(block.Spills());

    // The box is still a quarter of a word wide, so a single line must run out of it.
    block.SetStyle({.wrap = false});
    EXPECT_EQ(block.LineCount(), 1);
    EXPECT_TRUE(block.Spills());

    // Written line breaks count even with wrapping off, and so does the empty line between them.
    block.SetText("a\n\nb");
    EXPECT_EQ(block.LineCount(), 3);
}

// Any rounding between measuring and fitting would wrap or shrink the text here, hence the exact
// comparison of the size.
TEST(TextBlock, FitsABoxOfItsOwnSizeUnchanged) {
    TextBlock block("Play again", {.size = 53, .outline = 5.3f});
    block.SetBox(block.Size());
    EXPECT_EQ(block.LineCount(), 1);
    EXPECT_EQ(block.FittedFontSize(), 53);
}

TEST(TextBlock, ClosingPunctuationNeverStartsALine) {
    // With minScale at 1 the text can't shrink to fit, so it has to break.
    const TextStyle style{.align = TextAlign::Left, .minScale = 1};
    const TextBlock block("あいう。", style, {WidthOf("あいう") + 1, 0});
    const auto& glyphs = block.Layout().letters->Glyphs();
    ASSERT_EQ(glyphs.size(), 4u);
    // Three kana fit, but the full stop would then start the second line, so the third kana goes
    // down with it. A higher y is a higher line.
    EXPECT_GT(glyphs[1].origin.y, glyphs[2].origin.y);
    EXPECT_EQ(glyphs[2].origin.y, glyphs[3].origin.y);
}

/// The lines of a text without spaces, as its glyphs fall, one to a character.
std::vector<std::string> LinesOf(const std::string& text, float width) {
    const TextBlock block(text, {.align = TextAlign::Left, .minScale = 1}, {width, 0});
    const std::u32string characters = DecodeUtf8(text);
    const auto& glyphs = block.Layout().letters->Glyphs();
    // Glyph i is read as character i, which holds only while each character gives exactly one
    // glyph.
    EXPECT_EQ(glyphs.size(), characters.size()) << text;
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < std::min(glyphs.size(), characters.size()); ++i) {
        // A change of height starts a new line; the first glyph always does, so there is a line to
        // append to.
        if (i == 0 || glyphs[i].origin.y != glyphs[i - 1].origin.y) lines.emplace_back();
        lines.back() += EncodeUtf8(characters.substr(i, 1));
    }
    return lines;
}

TEST(TextBlock, JapaneseBreaksBetweenWordsAndChineseBetweenAnyCharacters) {
    using Lines = std::vector<std::string>;
    // Each box is as wide as the longest line: the greedy rule of any character would tear the words after it.
    EXPECT_EQ(LinesOf("まもなく新しいイベントが始まります。", WidthOf("始まります。") + 1),
              (Lines{"まもなく", "新しい", "イベントが", "始まります。"}));
    // The second line has room for seven characters, but the rest is eight long, so it breaks
    // between words.
    EXPECT_EQ(LinesOf("スターを集めて貯金箱を割ろう。", WidthOf("スターを集めて") + 1),
              (Lines{"スターを集めて", "貯金箱を", "割ろう。"}));
    EXPECT_EQ(LinesOf("ギフトを2つプレゼント！", WidthOf("プレゼント！") + 1), (Lines{"ギフトを2つ", "プレゼント！"}));
    EXPECT_EQ(LinesOf("把所有小鸡从泡泡里救出来", WidthOf("把所有小鸡") + 1),
              (Lines{"把所有小鸡", "从泡泡里救", "出来"}));
    // A word that fits no line is torn, still never before its closing mark.
    EXPECT_EQ(LinesOf("インタースティシャル。", WidthOf("インタース") + 1), (Lines{"インタース", "ティシャ", "ル。"}));
}

TEST(TextBlock, JapaneseKeepsCompoundsAndTheWordsThatLeanOnThem) {
    using Lines = std::vector<std::string>;
    const struct {
        const char* text;
        // The text whose width the box gets. It often ends in the word that must move down: 後でもう
        // fits, yet もう has to go with 一度.
        const char* width;
        Lines lines;
    } cases[] = {
        // A lone kana between kanji is a compound's ending, unless it is a particle.
        {"弾を飲み込むよ。", "飲み込むよ。", {"弾を", "飲み込むよ。"}},
        {"報酬を受け取ろう！", "受け取ろう！", {"報酬を", "受け取ろう！"}},
        // もう and その lean on the word after them, the polite お on its kanji.
        {"接続を確認して、もう一度お試しください。",
         "接続を確認して、もう",
         {"接続を確認して、", "もう一度", "お試しください。"}},
        {"準備中。その間にスター", "準備中。その", {"準備中。", "その間に", "スター"}},
        {"後でもう一度", "後でもう", {"後で", "もう一度"}},
        // A verb in kana leans on the verb it begins.
        {"最初のレベルからやり直しです！", "最初のレベルから", {"最初のレベルから", "やり直しです！"}},
        {"イモムシまでたどり着こう！", "イモムシまでたどり", {"イモムシまで", "たどり着こう！"}},
    };
    for (const auto& [text, width, lines] : cases) {
        EXPECT_EQ(LinesOf(text, WidthOf(width) + 1), lines) << text;
    }
}

TEST(TextBlock, ArabicJoinsAndRunsRightToLeftAroundItsNumbers) {
    // Each piece is laid out alone, so its letters take their unjoined forms; the pieces are
    // listed as seen from left to right.
    const auto joined = [](std::initializer_list<const char*> leftToRight) {
        std::vector<unsigned> ids;
        for (const char* piece : leftToRight) std::ranges::copy(GlyphsOf(piece), std::back_inserter(ids));
        return ids;
    };
    // Side by side the two letters join, which takes other glyphs than two lone ones.
    EXPECT_NE(GlyphsOf("مم"), joined({"م", "م"}));
    EXPECT_EQ(GlyphsOf("د 12 ر!"), joined({"!", "ر", " ", "1", "2", " ", "د"}));
    // The Latin letter comes first and sets the direction of the line; only the Arabic stretch
    // inside is reversed.
    EXPECT_EQ(GlyphsOf("a د ر b"), joined({"a", " ", "ر", " ", "د", " ", "b"}));
    // Signs and numbers alone read left to right, unless a right-to-left mark leads them.
    EXPECT_EQ(GlyphsOf("+ 3 ="), joined({"+", " ", "3", " ", "="}));
    EXPECT_EQ(GlyphsOf("\u200F+ 3 ="), joined({"=", " ", "3", " ", "+", "\u200F"}));
    // The mark has a glyph in the list but adds no width.
    EXPECT_EQ(WidthOf("\u200F+ 3 ="), WidthOf("+ 3 ="));
    // The first word read stays on the first line.
    EXPECT_EQ(GlyphsOf("د ر", {WidthOf("د") + 8, 0}), joined({"د", "ر"}));
}

TEST(TextBlock, ReadsOurTagsAndShowsAnyOtherAsWritten) {
    // A closing tag with nothing to close vanishes, while a bad colour, a size without a number or
    // an unknown sprite stays in the text.
    const std::pair<const char*, const char*> cases[] = {
        {"<color=#33FF99>5</color> <color=orange>x</color>", "5 x"},
        {"<size=80%>a</size></size><sprite=balls/red>", "a"},
        {"1 < 2 <b> <color=#12> <size=big> <sprite=none> <", "1 < 2 <b> <color=#12> <size=big> <sprite=none> <"}};
    for (const auto& [text, plain] : cases) EXPECT_EQ(TextBlock(text, {}).PlainText(), plain);
    EXPECT_EQ(TextBlock("<size=9>", {.richText = false}).PlainText(), "<size=9>");
    EXPECT_NEAR(WidthOf("<size=50%>wide</size>"), WidthOf("wide") / 2, 0.01f);

    const TextBlock nested("<color=#FF0000>a<color=#0000FF>b</color>c</color>d", {});
    std::vector<Color> colors;
    for (const PlacedGlyph& glyph : nested.Layout().letters->Glyphs()) colors.push_back(glyph.color);
    // Closing the inner colour brings back the outer red for c, and closing that one the default
    // for d.
    EXPECT_EQ(colors, (std::vector<Color>{{1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {}}));
}

}  // namespace
}  // namespace glimmer
