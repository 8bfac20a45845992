/*
 * Fills the preferences with keys of an older layout, runs ConvertAllPrefs and compares the entire
 * store with the expected one. Comparing everything also catches old keys left behind and values
 * stored in another type. Fill and Contents are the two halves of that comparison, and the store
 * is their only shared state.
 */
#include "foundation/preferences/convert_whistle_prefs.h"

#include "platform/storage/preferences.h"
#include "tests/support/runtime_test.h"

namespace glimmer {

namespace {

using Store = std::map<std::string, PreferenceValue>;
using MigrationTest = RuntimeTest;

// Clears the store first so that no case inherits keys from the one before. A variant holds one
// type at a time, so exactly one of the three writes runs for each key.
void Fill(const Store& store) {
    Preferences::DeleteAll();
    for (const auto& [key, value] : store) {
        if (const auto* number = std::get_if<int>(&value)) Preferences::SetInt(key, *number);
        if (const auto* real = std::get_if<float>(&value)) Preferences::SetFloat(key, *real);
        if (const auto* text = std::get_if<std::string>(&value)) Preferences::SetString(key, *text);
    }
}

// Values keep their stored type, so the text "0" and the number 0 compare as different.
Store Contents() {
    Store store;
    for (const std::string& key : Preferences::Keys()) store[key] = *Preferences::Get(key);
    return store;
}

TEST_F(MigrationTest, OlderKeysBecomeTodaysOnce) {
    const std::string minuteAgo = std::to_string(DateTime::UtcNow().ToUnixSeconds() - 60);
    // In the first case the three boosts add up to one: 2 + 3 + 4 = 9. Timers become end times:
    // 1000 + 3600.9 is cut to 4600, and 1000 + 50 gives 1050. With the exit time "soon" no end can
    // be worked out, so both old keys go and nothing replaces them. UnlimitedLifeTime is removed
    // only in the cases that also hold LifesUnlimited.
    const std::pair<Store, Store> cases[] = {
        {{{"rocketBoost", 2},
          {"ivyBoost", 3},
          {"ExtraSwitchBallsBoost", 4},
          {"FireArrow", 0},
          {"UnlimitedLifeTime", 3}},
         {{"ExtraSwitchBallsBoost", 9}, {"SideBoosterTutorial_Red", 0}, {"UnlimitedLifeTime", 3}}},
        {{{"LifesUnlimited", 0}, {"UnlimitedLifeTime", 3}, {"LifesUnlimited_Not", 5}},
         {{"UnlimitedTimeEndDate", "0"}, {"LifesUnlimited_Not", 5}}},
        {{{"LifesUnlimited", 1}, {"RestLifeTimer3", 3600.9f}, {"DateOfExit3Timestamp", "1000"}},
         {{"UnlimitedTimeEndDate", "4600"}}},
        {{{"RestLifeTimer", 500.0f}, {"Lifes", 2}, {"DateOfExitTimestamp", minuteAgo}},
         {{"SingleRegenerationTimeSpan", 460}, {"Lifes", 2}, {"DateOfExitTimestamp", minuteAgo}}},
        {{{"RestLifeTimer", 500.0f}, {"Lifes", 5}}, {{"SingleRegenerationTimeSpan", 0}, {"Lifes", 5}}},
        {{{"RestLifeTimer4", 50.0f}, {"DateOfExit4Timestamp", "1000"}}, {{"RewardMapExpireTime", "1050"}}},
        {{{"RestLifeTimer4", 50.0f}, {"DateOfExit4Timestamp", "soon"}}, {}},
    };
    // Taken by value because the table is const and the expected store still has to grow.
    for (auto [before, after] : cases) {
        Fill(before);
        after.insert({{"BoostTutorial", 0}, {"OldSchoolPlayer", 1}, {"OldSchoolPlayerMenuPlayTutorial", 1}});
        ConvertWhistlePrefs::ConvertAllPrefs();
        EXPECT_EQ(Contents(), after);
        // A second run must find nothing left to convert; otherwise sums or timers would be
        // applied twice.
        ConvertWhistlePrefs::ConvertAllPrefs();
        EXPECT_EQ(Contents(), after);
    }
    // One line per case although each converts twice, so the second run does not detect the player
    // again.
    EXPECT_EQ(Logged("Old School Player detected"), std::ssize(cases));
}

TEST_F(MigrationTest, AnExperiencedPlayerIsSparedTheBoosterTutorial) {
    Fill({{"lavaBoost", 1}, {"lastOpenedLevel", 16}});
    ConvertWhistlePrefs::ConvertAllPrefs();
    // With level 16 stored, OldSchoolPlayerMenuPlayTutorial is not added, unlike in the cases
    // above, which hold no level.
    EXPECT_EQ(Contents(),
              (Store{{"AimBoost", 1}, {"lastOpenedLevel", 16}, {"BoostTutorial", 0}, {"OldSchoolPlayer", 1}}));
}

TEST_F(MigrationTest, AnIncompleteTimerChangesNothing) {
    // LifesUnlimited is 1 but its timer keys are absent, so the conversion throws. The boost must
    // still be under its old key afterwards: no part of the conversion may be stored once another
    // part fails.
    const Store store = {{"lavaBoost", 1}, {"LifesUnlimited", 1}};
    Fill(store);
    EXPECT_THROW(ConvertWhistlePrefs::ConvertAllPrefs(), std::out_of_range);
    EXPECT_EQ(Contents(), store);
}

}  // namespace

}  // namespace glimmer
