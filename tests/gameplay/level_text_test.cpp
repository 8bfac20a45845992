/*
 * Feeds level files as text to ParseLevelText and checks the fields it gives back, or the reason
 * it gives for a refusal. A full file is read with both kinds of line ending, a short one shows
 * the defaults, and a table of spoilt files shows the errors. The shared header fixes a field of 3
 * by 2 cells.
 */
#include "gameplay/level/level_text.h"

#include <gmock/gmock.h>

#include "platform/text/strings.h"

namespace glimmer::gameplay {
namespace {

using enum BallColor;
using testing::ElementsAre;

const std::string Header = "MODE 2\nSIZE 3/2\nLIMIT 0/25\nCOLOR LIMIT 4\nSTARS 100/200/300\n";

TEST(LevelText, ReadsEveryField) {
    const std::string text =
        Header + "LEVEL TYPE VeryHard\nREVISION 7\nPOWERUPS 1/0/1/1\nPOWERUPSCOUNT 9/8/7/6\n\n24 3\n1 0\n24 5  8 2 \n";
    for (const std::string& variant : {text, Replace(text, "\n", "\r\n")}) {
        const auto [info, revision] = ParseLevelText(variant);
        EXPECT_EQ(info.GameMode, ModeGame::Animals);
        EXPECT_EQ(info.LevelSize, Vec2i(3, 2));
        EXPECT_EQ(info.MoveLimit, 25);
        EXPECT_EQ(info.levelType, ui::LevelType::VeryHard);
        EXPECT_EQ(revision, 7);
        EXPECT_THAT(info.LevelStarPoints, ElementsAre(100, 200, 300));
        EXPECT_THAT(info.boosters.value(), ElementsAre(1, 0, 1, 1));
        EXPECT_THAT(info.boosterCounts.value(), ElementsAre(9, 8, 7, 6));
        EXPECT_THAT(info.FirstBallsToThrow, ElementsAre(Bomb, red));
        // The number 24 reads as Bomb in the line of balls to throw, but as Bomb3 in these rows
        // behind it. Line breaks do not matter to the cells: a row of two and one of four fill the
        // six.
        EXPECT_THAT(info.GameBalls, ElementsAre(blue, NoBall, Bomb3, yellow, animal, green));
        // Rows count down from y 0, so cell {1, -1} is entry 1 + 1 * 3 = 4 of the flat list.
        EXPECT_EQ(info.At({1, -1}), animal);
    }
}

TEST(LevelText, ALongLineBehindTheHeaderIsARowTakenAsItStands) {
    // Six numbers are a whole field, so there is no line of balls to throw and 24 stays a Bomb.
    const auto [info, revision] = ParseLevelText(Header + "1 2 3 4 5 24\n");
    EXPECT_THAT(info.FirstBallsToThrow, ElementsAre());
    EXPECT_EQ(info.GameBalls.back(), Bomb);
    EXPECT_EQ(revision, 1);
    EXPECT_EQ(info.levelType, ui::LevelType::Normal);
    EXPECT_FALSE(info.boosters || info.boosterCounts);
}

TEST(LevelText, RefusesWhatCannotBePlayedAndSaysWhy) {
    const std::string good = Header + "1\n1 1 1\n2 2 2\n";
    const std::pair<std::string, std::string> cases[] = {
        {" \n", "empty"},
        {good + std::string(70000, '\n'), "longer than"},
        {Header + "1\n1 1 1\n2 2\n", "only 5 of 6 cells"},
        {"<html>404</html>", "line 1: expected a whole number"},
        {Replace(good, "2 2 2", "2 2 99999999999"), "line 8"},
        {Replace(good, "MODE 2", "MODE 11"), "no mode 11"},
        {Replace(good, "3/2", "3"), "two numbers"},
        {Replace(good, "3/2", "12/2"), "larger than"},
        {Replace(good, "3/2", "3/2147483647"), "larger than"},
        {Replace(good, "3/2", "-3/-2"), "no size"},
        {Replace(good, "0/25", "0/2147483647"), "out of range"},
        {Replace(good, "LIMIT 0/25", "COLOR LIMIT 1"), "no move limit"},
        {good + "LEVEL TYPE hard\n", "level type"},
        {good + "POWERUPS 1//1\n", "whole number"},
    };
    for (const auto& [text, reason] : cases) {
        EXPECT_THAT([&] { ParseLevelText(text); }, testing::ThrowsMessage<LevelTextError>(testing::HasSubstr(reason)));
    }
}

}  // namespace
}  // namespace glimmer::gameplay
