/*
 * Tests the bot that plays shooting levels: which shot it takes, how far its forecast of a flight
 * agrees with the game's own aim, whether it wins the listed modes, and what skill does to the
 * number of shots. Play lays out a level from rows of text, and the bot then runs through the
 * autoplay command or through driver::Autoplay. Random fields come from streams with fixed seeds,
 * so a failure can be repeated.
 */
#include "tests/shooting/shooting_test.h"
#include "tools/bot/flights.h"

namespace glimmer::shooting {
namespace {

using namespace gameplay;
using BotTest = ShootingTest;

TEST_F(BotTest, SwapsAndBanksForTheShotThatDropsMost) {
    // The green pair holds the whole curtain, and can be reached only off the right wall.
    Play({.rows = {"r r y v y v y v g g", ". . . . . . . . . b", ". . . . . . . y v y", ". . . . . v b v b"},
          .firstBalls = "r g"});
    // The balls come as red, then green, so hitting the green pair takes a swap first. The lower
    // rows hang from that pair, so one shot leaves just the eight other balls of the top row.
    Do("autoplay 1");
    EXPECT_THAT(Rows(), testing::ElementsAre("r r y v y v y v"));
    EXPECT_EQ(Moves(), 19);
}

TEST_F(BotTest, ForeseesWhatTheAimShowsButNothingAboveTheScreen) {
    RandomStream chance(3);
    Play({.rows = RandomRows(chance, 30, 5, 0.02f)});
    const bot::Sight sight = bot::Sight::Look();
    // Rows count down from 0 into the negative, so the upper ones of these thirty lie above the
    // screen. The first spot seen must therefore be past row -10 and no higher than the top bar's
    // edge.
    EXPECT_LT(sight.spots.front().cell.y, -10);
    EXPECT_LE(sight.spots.front().position.y, FieldLayout::TopBarEdge());

    int agreed = 0;
    for (int degrees = -60; degrees < 60; ++degrees) {
        const int spot = bot::Flights(sight).Follow(static_cast<float>(degrees)).spot;
        // The bot's angle and Rotated turn opposite ways, hence the changed sign for the same
        // direction.
        TheAim().CalculateAndReturnPathForAim(Rotated({0, 1}, static_cast<float>(-degrees)), 999, 999);
        // A flight for which the bot foresees no spot counts as a disagreement; testing for None
        // first also keeps it from being used as an index.
        agreed += spot != bot::Spot::None && sight.spots[spot].cell == TheAim().gridIndexForHighlight ? 1 : 0;
    }
    // The loop tries 120 angles, from -60 to 59, so at most four may disagree.
    EXPECT_GE(agreed, 116);
}

TEST_F(BotTest, WinsEveryMode) {
    const std::pair<ModeGame, const char*> goals[] = {
        {ModeGame::Vertical, "b"},   {ModeGame::Rounded, "7"},      {ModeGame::Animals, "8"},
        {ModeGame::Cage, "18"},      {ModeGame::Egg, "7"},          {ModeGame::GiantBall, "19"},
        {ModeGame::Chameleon, "25"}, {ModeGame::SpiderWeb, "26"},   {ModeGame::Key, "31"},
        {ModeGame::Ghost, "8"},      {ModeGame::ClearAllBalls, "b"}};
    RandomStream chance(2);
    for (const auto& [mode, goal] : goals) {
        // A disc around the goal, or ten full rows with the goal among them.
        std::vector<Cell> disc;
        for (int ring = 1; ring <= 3; ++ring)
            std::ranges::copy(GetIndexesInDistantRadiusNormal(CenterCell, ring), std::back_inserter(disc));
        TestLevel level{.mode = mode, .moves = 60};
        // Goes from row 0 to row -9, ten in all; an odd row has one cell less.
        for (Cell cell; cell.y > -10; --cell.y) {
            std::string& row = level.rows.emplace_back();
            for (cell.x = 0; cell.x < FieldColumns - (cell.IsOnOddRow() ? 1 : 0); ++cell.x) {
                const bool isFilled = !IsRoundMode(mode) || std::ranges::count(disc, cell) > 0;
                // A cell outside the disc of a round mode is written as 0, so that the cells after
                // it keep their columns. The centre takes the goal whatever the mode.
                row += (cell == CenterCell ? goal : std::to_string(isFilled ? chance.Range(1, 4) : 0)) + " ";
            }
        }
        Play(level);
        const Json answer = Do("autoplay");
        EXPECT_EQ(answer["status"].AsString(), "Win") << EnumName(mode);
        RecordProperty(EnumName(mode), answer["shots"].ToString());
    }
}

TEST_F(BotTest, ClearsFieldsSoonerWithSkillAndRepeatsItself) {
    // The first level of a run shares its chance with the start-up.
    Play({.rows = Stripe()});
    // Both the stream of fields and each bot are made anew with the same seeds, and Random is
    // seeded by the level's number, so two calls differ in nothing but the skill.
    const auto shotsToClear = [&](float skill) {
        RandomStream chance(11);
        int shots = 0;
        for (int level = 0; level < 4; ++level) {
            Random::Seed(level);
            Play({.rows = RandomRows(chance, 6, 3, 0.05f), .moves = 200});
            bot::Bot player(skill, 5);
            shots += driver::Autoplay(Drive(), player);
            EXPECT_EQ(Status(), GameStatus::Win);
        }
        return shots;
    };
    const int clumsy = shotsToClear(0.2f);
    // The same skill must need exactly as many shots again; without that, the comparison below
    // could hold by luck.
    EXPECT_EQ(shotsToClear(0.2f), clumsy);
    EXPECT_LT(shotsToClear(1), clumsy);
}

}  // namespace
}  // namespace glimmer::shooting
