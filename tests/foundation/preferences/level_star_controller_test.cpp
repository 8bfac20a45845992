/*
 * Checks how stars per level are read from and written to one text, LevelStarsString, in which
 * each entry is "level,stars-". Loading merges that text with older per-level keys and the highest
 * completed level; updates then change the list and store it again. Preferences and the cached
 * level carry over between the rows of a table, so each row sets what it relies on.
 */
#include "foundation/preferences/level_star_controller.h"

#include "foundation/preferences/static_player_pref.h"
#include "platform/storage/preferences.h"
#include "tests/support/runtime_test.h"

namespace glimmer {

namespace {

using LevelStarsTest = RuntimeTest;
using Stars = LevelStarController;

TEST_F(LevelStarsTest, LoadingKeepsEveryReadableEntryAndFillsOnlyGaps) {
    // Level 2 has 1 star under its older key. In "1,3-2-3,2-" the entry "2" has no star part, so
    // level 2 is a gap; it is filled from that key and added at the end. In "2,x-" the level is
    // readable, so the entry stays, with 0 stars. For a repeated level 1, the first entry with 3
    // stars is kept.
    const struct {
        const char* stored;
        int completed;
        const char* loaded;
    } cases[] = {{"3,1-1,3-2,2-", 3, "3,1-1,3-2,2-"}, {"1,3--2,x-", 2, "1,3-2,0-"},    {"1,3-", 3, "1,3-2,1-3,0-"},
                 {"1,3-2-3,2-", 3, "1,3-3,2-2,1-"},   {"1,3-2,3-1,1-", 2, "1,3-2,3-"}, {"junk", 1, "1,0-"}};
    for (const auto& [stored, completed, loaded] : cases) {
        Preferences::SetString("LevelStarsString", stored);
        Preferences::SetInt("Level.002.StarsCount", 1);
        StaticPlayerPref::SetLastOpenedLevel(completed);
        Stars::SetLevelStars();
        // Saving the loaded list under another key shows what is in memory, apart from the text it
        // was read from.
        PlayerPrefsParser::SaveValuesToPlayerPrefs(Stars::LevelStars(), "copy");
        EXPECT_EQ(Preferences::GetString("copy"), loaded) << stored;
    }
}

TEST_F(LevelStarsTest, OlderKeysAreTakenOverOnceAtStart) {
    StaticPlayerPref::SetLastOpenedLevel(2);
    Preferences::SetInt("Level.001.StarsCount", 3);
    Spawn<Stars>();
    // The takeover happens as the component starts. Level 2 is completed but has no older key, so
    // it gets 0.
    Step();
    EXPECT_EQ(Preferences::GetString("LevelStarsString"), "1,3-2,0-");
    EXPECT_FALSE(Preferences::HasKey("Level.001.StarsCount"));
}

TEST_F(LevelStarsTest, ResultsKeepTheirPlaceAndOnlyBetterOnesCount) {
    EXPECT_EQ(Stars::GetEarnedStarCount(), 0);
    // Asking for the count has already stored an empty list; otherwise the default "absent" would
    // come back.
    EXPECT_EQ(Preferences::GetString("LevelStarsString", "absent"), "");

    Stars::SaveLevelStars({{2, 1}, {1, 3}});
    EXPECT_TRUE(Stars::CanUpdateLevelStar(2, 2));
    EXPECT_FALSE(Stars::CanUpdateLevelStar(2, 1));
    // A level without an entry can be added even with 0 stars, while an existing one needs a
    // strictly better result.
    EXPECT_TRUE(Stars::CanUpdateLevelStar(3, 0));
    Stars::UpdateLevelStar(3, 1);
    Stars::UpdateLevelStar(2, 2);
    // Level 3 was appended and level 2 changed in place, so the order 2, 1, 3 holds and the sum is
    // 2 + 3 + 1 = 6.
    EXPECT_EQ(Preferences::GetString("LevelStarsString"), "2,2-1,3-3,1-");
    EXPECT_EQ(Stars::GetEarnedStarCount(), 6);

    PlayerPrefsParser::SaveValues("other", 4, 2);
    EXPECT_EQ(PlayerPrefsParser::GetValueForALevel("other", 4), 2);
    EXPECT_EQ(PlayerPrefsParser::GetValueForALevel("other", 5), 0);
}

// A hand-edited save must not hang the start by looping to its level, lock the map or swell the stars sent on.
TEST_F(LevelStarsTest, WhatNoLevelCanHoldIsBoundedAsItIsRead) {
    const struct {
        int stored, read;
    } levels[] = {{2147483647, StaticPlayerPref::MapLevels}, {-4, 0}, {12, 12}};
    for (const auto& [stored, read] : levels) {
        Preferences::SetInt("lastOpenedLevel", stored);
        // The level is cached, so without this the second row would still see the first row's
        // value.
        StaticPlayerPref::ClearCache();
        EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), read) << stored;
        EXPECT_EQ(Preferences::GetInt("lastOpenedLevel"), read) << "the stored " << stored << " is left as it was";
    }

    // Stars are capped at 3, and the entries for levels 0 and 20000 are dropped. That leaves 3 + 3
    // + 2 = 8.
    Preferences::SetString("LevelStarsString", "1,99-2,2147483647-3,2-0,3-20000,3-");
    StaticPlayerPref::SetLastOpenedLevel(3);
    Stars::SetLevelStars();
    EXPECT_EQ(Preferences::GetString("LevelStarsString"), "1,3-2,3-3,2-");
    EXPECT_EQ(Stars::GetEarnedStarCount(), 8);
}

}  // namespace

}  // namespace glimmer
