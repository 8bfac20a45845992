/*
 * Checks the level book's designs and the text sketches that levels are read from. Designs are
 * fetched by number: the hand-made ones are held to an order in which ball families and game modes
 * may appear, and the whole range is checked for repeated fields, calibration and variety. The
 * sketch tests turn text into a level, write it out as a level file and parse that with the game's
 * own reader, or expect an exception that tells what is wrong.
 */
#include "tools/levels/design/level_book.h"

#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gameplay/level/level_text.h"
#include "platform/storage/paths.h"
#include "tools/levels/design/plan.h"
#include "tools/levels/design/sketch.h"

namespace glimmer::levels {
namespace {

using enum BallColor;

LevelBook Book() {
    return LevelBook(Paths::Assets() / "levels");
}

std::set<BallColor> KindsIn(const Level& level) {
    std::set<BallColor> kinds;
    for (const Spot spot : level.field.Spots()) kinds.insert(level.field.At(spot));
    return kinds;
}

TEST(LevelBook, EachElementComesFirstAndAloneOnTheLevelOfItsTutorial) {
    const std::map<int, gameplay::BallFamily> lessons = {{7, {Bomb2, Bomb3}},
                                                         {9, {light, light}},
                                                         {13, {ice, ice}},
                                                         {14, {extra3Ball, extra3Ball}},
                                                         {18, {cloud, cloud}},
                                                         {19, {ivy, ivy}},
                                                         {22, {wood, wood2}},
                                                         {23, {black_hole, black_hole}},
                                                         {26, gameplay::MushroomObstacles},
                                                         {28, {detract3Ball, detract1Ball}},
                                                         {29, {lline, drline}},
                                                         {31, gameplay::EatBalls},
                                                         {33, {Mirror, MirrorYellow}},
                                                         {35, {YingYangBlueYellow, YingYangRedYellow}},
                                                         {37, gameplay::NewChameleonBalls},
                                                         {38, {TwoColorBlueGreen, TwoColorYellowRed}},
                                                         {39, {Resin, Resin}}};
    const LevelBook book = Book();
    std::set<ModeGame> modes;
    for (int number = 1; number <= HandMadeLevels; ++number) {
        const Level level = book.Design(number);
        const bool isLesson = lessons.contains(number);
        // insert() stands first so that it runs for every level; behind isLesson, && would skip it
        // elsewhere and the count after the loop would come out short. It yields true on a mode's
        // first appearance, which must not fall on a lesson.
        EXPECT_FALSE(modes.insert(level.mode).second && isLesson) << number;
        for (const auto& [taughtAt, family] : lessons) {
            const bool isThere =
                std::ranges::any_of(KindsIn(level), [&](BallColor kind) { return family.Contains(kind); });
            // A family is absent before its lesson and present on it. Afterwards it may turn up on
            // ordinary levels but not on other lessons: level 8 may hold the bombs of 7 but
            // nothing taught from 9 on, while level 9 must hold light and none of the other
            // families.
            if (number <= taughtAt || isLesson) EXPECT_EQ(isThere, number == taughtAt) << number << ", " << taughtAt;
        }
    }
    EXPECT_EQ(modes.size(), EnumMembers<ModeGame>().size());
}

TEST(LevelBook, GeneratedLevelsAreSoundVariedAndCalibrated) {
    const LevelBook book = Book();
    std::set<std::string> fields, families;
    std::set<BallColor> kinds;
    std::map<LevelType, int> types;
    std::vector<ModeGame> modes;
    for (int number = 1; number <= AllLevels; ++number) {
        const Level level = book.Design(number);
        // Hand-made fields go into the set too, so a generated level may not repeat one of those
        // either.
        EXPECT_TRUE(fields.insert(level.Fingerprint()).second) << number << " repeats a field";
        ASSERT_NE(book.CalibrationOf(number).seed, 0) << number;
        if (number <= HandMadeLevels) continue;
        families.insert(level.families.begin(), level.families.end());
        kinds.merge(KindsIn(level));
        ++types[level.type];
        modes.push_back(level.mode);
    }

    EXPECT_GE(families.size(), 25u);
    EXPECT_NEAR(types[LevelType::Hard], MapLevels / 10, 20);
    EXPECT_NEAR(types[LevelType::VeryHard], MapLevels / 25, 20);
    EXPECT_EQ(std::set(modes.begin(), modes.end()).size(), 9u);
    // Two neighbours may share a mode, three may not. The index counts from the first generated
    // level, so a failure at i ends on level HandMadeLevels + 1 + i.
    for (std::size_t i = 2; i < modes.size(); ++i)
        EXPECT_FALSE(modes[i] == modes[i - 1] && modes[i] == modes[i - 2]) << i;

    const std::set notForTheField{ball_nimal, Bomb, colorBall, fireball, lava, dynamite, ivy_bubble, Poison};
    for (int value = 1; value <= static_cast<int>(ChameleonNewYellow); ++value) {
        const auto kind = static_cast<BallColor>(value);
        // Exactly one of the two must hold: a kind in this range either appears in a generated
        // level or stands on the list, so a kind added to the range has to meet one of them.
        EXPECT_NE(kinds.contains(kind), notForTheField.contains(kind)) << value;
    }
}

TEST(Sketch, BecomesAFileThatTheGameReads) {
    const Level level = ReadSketch(
        "# Note\nmode: Key\ntype: Hard\nfirst: r g\nside: b12\n\n"
        "r r . . . . . . . . y\n Kv y/b . . . . . . . g>r\n");
    // The sketch has no move limit or star points; both are handed to Text() and must come back
    // from the parsed file.
    const gameplay::LevelInfo info = gameplay::ParseLevelText(level.Text(17, {10, 20, 30})).info;

    EXPECT_EQ(info.GameMode, ModeGame::Key);
    EXPECT_EQ(info.levelType, LevelType::Hard);
    EXPECT_EQ(info.MoveLimit, 17);
    EXPECT_EQ(info.LevelStarPoints, (std::vector{10, 20, 30}));
    EXPECT_EQ(info.FirstBallsToThrow, (std::vector{red, green}));
    EXPECT_EQ(info.boosters, (std::vector{0, 0, 1, 0}));
    EXPECT_EQ(info.boosterCounts, (std::vector{0, 0, 12, 0}));
    EXPECT_EQ(info.At({10, 0}), yellow);
    // Rows go down from y = 0, so the second line is y = -1. It has ten cells against eleven
    // above, which leaves column 10 without a ball.
    EXPECT_EQ(info.At({0, -1}), keyviolet);
    EXPECT_EQ(info.At({1, -1}), YingYangBlueYellow);
    EXPECT_EQ(info.At({9, -1}), TwoColorGreenRed);
    EXPECT_EQ(info.At({10, -1}), gameplay::NoBall);
}

TEST(Sketch, MistakesAreNamed) {
    // Pairs a faulty sketch with a part of its message. Lines count from 1, blank ones included,
    // but rows and columns from 0: the hanging b is the tenth cell of the second row, so row 1,
    // column 9.
    const std::pair<const char*, const char*> cases[] = {
        {"mode: Upward", "line 1: \"Upward\""},
        {"side: v10", "line 1: \"v10\""},
        {"\nr r r", "line 2: this row needs 11 cells"},
        {"r r r r r r r r r r x", "\"x\""},
        {"r r r r r . . . . . .", "too short"},
        {"r r r r r r stn . . . .", "can't fall"},
        {"r r r r r r . . . . .\n. . . . . . . . . b", "row 1, column 9: it hangs from nothing"},
        {"r r r r r r . . . . .\nF1 . . . . . . . . .", "another mode"},
        {"mode: Animals\nr r r r r r . . . . .", "no goal piece"},
    };
    for (const auto& [sketch, complaint] : cases) {
        EXPECT_THAT([&] { ReadSketch(sketch); },
                    testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr(complaint)));
    }
}

}  // namespace
}  // namespace glimmer::levels
