/*
 * Covers the text helpers: splitting and replacing, parsing numbers, filling in formats, number
 * patterns and UTF-8, with the insertion-ordered map at the end. The tests share no state. Refused
 * input shows up as an empty result from the Try functions and as FormatError from the others.
 */
#include "platform/text/strings.h"

#include <gtest/gtest.h>

#include "platform/text/date_time.h"
#include "platform/text/ordered_map.h"

namespace glimmer {
namespace {

using Pieces = std::vector<std::string>;

TEST(Strings, SplittingKeepsEmptyPiecesUnlessAsked) {
    EXPECT_EQ(Split("", ','), Pieces{""});
    // Four separators always make five pieces. The extra parentheses keep the macro from splitting
    // its arguments at the commas in the braces.
    EXPECT_EQ(Split(",a,,b,", ','), (Pieces{"", "a", "", "b", ""}));
    EXPECT_EQ(Split("--a----b", "--", EmptyPieces::Skip), (Pieces{"a", "b"}));
    EXPECT_EQ(SplitLines("a\r\n\nb\n"), (Pieces{"a", "", "b"}));
    // The search goes on after the inserted text; starting again inside it would never end.
    EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
}

TEST(Strings, ParsingTakesOnlyAWholeValueInRange) {
    EXPECT_EQ(TryParse<int>(" +42\r\n"), 42);
    EXPECT_EQ(TryParse<int>("-2147483648"), INT32_MIN);
    EXPECT_EQ(TryParse<float>("1.5e2"), 150);
    EXPECT_EQ(TryParse<bool>("TRUE"), true);
    for (const char* bad : {"", "12x", "1.0", "2147483648", "+-1", "1 2", "0x10"})
        EXPECT_FALSE(TryParse<int>(bad)) << bad;
    for (const char* bad : {"nan", "inf", "1,5", "1e99"}) EXPECT_FALSE(TryParse<float>(bad)) << bad;
    // A minus sign must be refused, not wrapped round to 4294967295.
    EXPECT_THROW(Parse<uint32_t>("-1"), FormatError);
}

TEST(Strings, ValuesPrintInTheirStoredForms) {
    EXPECT_EQ(Format("{0} {1} {2} {3} {4}", true, DayOfWeek::Friday, 0.1f, 3.0, "x"), "True Friday 0.1 3 x");
    // Doubled braces stand for one: "{{" gives "{", then 5 as "05", a colon, the minutes "07", and
    // "}}" gives "}".
    EXPECT_EQ(Format("{{{1:00}:{0:mm}}}", TimeSpan(0, 7, 0), 5), "{05:07}");
    for (const char* bad : {"{1}", "{0", "0}", "{x}", "{0:Q}"}) EXPECT_THROW(Format(bad, 1), FormatError) << bad;
}

TEST(Strings, NumberPatternsRoundHalvesAwayFromZero) {
    // 2.675 is stored slightly below that value, so 2.68 comes from rounding its decimal digits,
    // not the stored binary number. A result that rounds to zero loses its minus sign.
    const std::tuple<double, const char*, const char*> cases[] = {
        {1234567, "N0", "1,234,567"}, {999.5, "#,0", "1,000"}, {2.675, "F2", "2.68"}, {-2.5, "0", "-3"},
        {-0.004, "F2", "0.00"},       {-7, "D3", "-007"},      {0.5, "##.00", ".50"}, {1.50, "0.##", "1.5"},
        {123, "00", "123"},           {9.96, "0.0", "10.0"},   {0, "N0", "0"}};
    for (const auto& [value, pattern, text] : cases) EXPECT_EQ(FormatNumber(value, pattern), text);
    EXPECT_EQ(GroupThousands(-123456, " "), "-123 456");
}

TEST(Strings, UnicodeSurvivesAndBadBytesAreReplaced) {
    EXPECT_EQ(ToUpper("жизнь é 命"), "ЖИЗНЬ É 命");
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("aé命😀")), "aé命😀");
    EXPECT_EQ(Utf8Prefix("é命😀", 2), "é命");
    // In order: an overlong zero, half of a surrogate pair, a cut-off character, a lone
    // continuation byte, and a value beyond U+10FFFF.
    for (const char* bad : {"\xC0\x80", "\xED\xA0\x80", "\xE5\x91", "\x80", "\xF4\x90\x80\x80"}) {
        EXPECT_FALSE(IsValidUtf8(bad));
        EXPECT_EQ(DecodeUtf8(bad).front(), U'\uFFFD');
    }
}

TEST(OrderedMap, KeepsInsertionOrderAndCopiesStandAlone) {
    OrderedMap<std::string, int> map{{"z", 1}, {"a", 2}, {"m", 3}};
    // Assigning to an existing key keeps its place, while "a", erased and added again, moves to
    // the end: z, m, a.
    map.insert_or_assign("z", 4);
    map.erase("a");
    map["a"] = 5;
    auto copy = map;
    map.clear();
    copy.at("m") = 6;
    EXPECT_EQ(copy, (OrderedMap<std::string, int>{{"z", 4}, {"m", 6}, {"a", 5}}));
}

}  // namespace
}  // namespace glimmer
