/*
 * Exercises typed access to preferences by enum member, and the facades built on it. A member's
 * position picks its row in the PlayerPrefsEditJson table, and that row's type decides how a value
 * is converted before it is stored. Accepted writes are then announced through
 * PlayerPrefsSetActions, which the fixture records, so tests can compare what was stored with what
 * was announced. StaticPlayerPref adds a cache of the highest level on top, which direct writes do
 * not refresh.
 */
#include "foundation/preferences/open_level_session_controller.h"
#include "foundation/preferences/player_prefs_actions.h"
#include "foundation/preferences/player_prefs_manager.h"
#include "foundation/preferences/static_game_variables.h"
#include "foundation/preferences/static_player_pref.h"
#include "platform/storage/files.h"
#include "platform/storage/paths.h"
#include "platform/storage/preferences.h"
#include "platform/text/json.h"
#include "tests/support/runtime_test.h"

namespace glimmer {

namespace {

using Prefs = PlayerPrefsManager;
using Member = PlayerPrefsEnums;

class PlayerPrefsTest : public RuntimeTest {
protected:
    PlayerPrefsTest() {
        Prefs::PlayerPrefsSetActions.Subscribe(
            this, [this](Member member, const std::string& value, std::string_view suffix, PlayerPrefsEntryType type) {
                // Gives lines such as "GemsB=3.5 Int": member and suffix, the value as passed in,
                // then the table's type.
                writes.push_back(fmt::format("{}{}={} {}", member, suffix, value, type));
            });
    }

    using Writes = std::vector<std::string>;
    Writes writes;
};

TEST_F(PlayerPrefsTest, TheTypeTableHasEveryMemberInOrder) {
    const Json rows = Json::Parse(Resources::LoadText("PlayerPrefsEditJson"))["EntryList"];
    ASSERT_EQ(rows.Size(), EnumValues<Member>().size());
    // The enum value is used as a row index, so inserting a member without its row would shift the
    // types of those after it.
    for (size_t i = 0; i < rows.Size(); ++i) {
        EXPECT_EQ(rows[i]["EntryName"].AsString(), Prefs::GetKeyFor(static_cast<Member>(i)));
    }
    // A value outside the enum falls back to its number as the key, with the suffix still
    // appended.
    EXPECT_EQ(Prefs::GetKeyFor(static_cast<Member>(500), {"x"}), "500x");
}

TEST_F(PlayerPrefsTest, ValuesAreStoredInTheMembersTypeAndAnnouncedAsGiven) {
    Prefs::SetPrefValue(Member::Gems, 2.5f);
    Prefs::SetPrefValue(Member::Gems, 3.5f, {"B"});
    Prefs::SetPrefValue(Member::ExitDateTime, std::int64_t{5'000'000'000});
    Prefs::SetPrefValue(Member::lastPosMapCam, "1.5");

    // Halves round to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. The announcement keeps
    // the unrounded number.
    EXPECT_EQ(Preferences::GetInt("Gems"), 2);
    EXPECT_EQ(Preferences::GetInt("GemsB"), 4);
    // Five billion does not fit in an int, so this member is stored as text and parsed again when
    // read as a 64-bit number.
    EXPECT_EQ(Preferences::GetString("ExitDateTime"), "5000000000");
    EXPECT_EQ(Preferences::GetFloat("lastPosMapCam"), 1.5f);
    EXPECT_EQ(Prefs::GetPrefValue<std::int64_t>(Member::ExitDateTime), 5'000'000'000);
    EXPECT_EQ(Prefs::GetPrefValue<std::string>(Member::Gems), "2");
    EXPECT_EQ(writes,
              (Writes{"Gems=2.5 Int", "GemsB=3.5 Int", "ExitDateTime=5000000000 String", "lastPosMapCam=1.5 Float"}));
}

TEST_F(PlayerPrefsTest, AbsentMembersGiveDefaultsAndCanBeAddedTo) {
    // Reading with a default does not store it, as the two checks below confirm. GetOrSetPrefValue
    // does store it, and its second call, with 1, returns the stored 5 and writes nothing.
    EXPECT_EQ(Prefs::GetPrefValue(Member::Lifes, 5), 5);
    EXPECT_FALSE(Prefs::TryGetPrefValue<int>(Member::Lifes));
    EXPECT_FALSE(Prefs::HasPrefValue(Member::Lifes));
    EXPECT_EQ(Prefs::GetOrSetPrefValue(Member::Lifes, 5), 5);
    EXPECT_EQ(Prefs::GetOrSetPrefValue(Member::Lifes, 1), 5);
    // The second round adds to what the first one left. The int member goes from 3 to 6, while the
    // text member appends and becomes "33".
    for (int i = 0; i < 2; ++i) {
        Prefs::AddValueToPrefValue(Member::sessionCount, 3);
        Prefs::AddValueToPrefValue(Member::campaignGroup, 3);
    }
    EXPECT_EQ(writes, (Writes{"Lifes=5 Int", "sessionCount=3 Int", "campaignGroup=3 String", "sessionCount=6 Int",
                              "campaignGroup=33 String"}));
}

TEST_F(PlayerPrefsTest, AFailedConversionWritesAndAnnouncesNothing) {
    Preferences::SetInt("Gems", 7);
    Preferences::SetString("GameLanguage", "English");
    EXPECT_THROW(Prefs::SetPrefValue(Member::Gems, "many"), FormatError);
    // 2^31 is one more than the largest int.
    EXPECT_THROW(Prefs::SetPrefValue(Member::Gems, std::int64_t{1} << 31), std::overflow_error);
    EXPECT_THROW(Prefs::SetPrefValue(Member::Gems, 3e9f), std::overflow_error);
    // The sum is what overflows here: 7 is already stored.
    EXPECT_THROW(Prefs::AddValueToPrefValue(Member::Gems, std::numeric_limits<int>::max()), std::overflow_error);
    EXPECT_THROW(Prefs::GetPrefValue<int>(Member::GameLanguage), FormatError);
    EXPECT_EQ(Preferences::GetInt("Gems"), 7);
    EXPECT_TRUE(writes.empty());
}

TEST_F(PlayerPrefsTest, WithoutItsTableTheStoreIsLeftAloneUntilTheTableComes) {
    // The user folder holds no table yet, so the type of a member cannot be looked up.
    Paths::SetAssets(userFolder.Path());
    Preferences::SetInt("OpenLevel", 9);
    Prefs::SetPrefValue(Member::OpenLevel, 2);
    EXPECT_EQ(StaticPlayerPref::OpenLevel(), 0);
    EXPECT_EQ(Preferences::GetInt("OpenLevel"), 9);
    // One line for the write and one for the read, and neither touched the stored 9.
    EXPECT_EQ(Logged("There is no PlayerPrefsEditJson to red from!"), 2);
    EXPECT_EQ(Logged("No Entry type found! Returning default"), 2);

    // A table with a single row of type 7. lastOpenedLevel uses that row: its write is announced
    // with the bare number but not stored. OpenLevel lies past the end, so reading it throws.
    Files::Write(userFolder.Path() / "data/PlayerPrefsEditJson.json", R"({"EntryList":[{"EntryType":7}]})");
    Prefs::SetPrefValue(Member::lastOpenedLevel, 4);
    EXPECT_FALSE(Preferences::HasKey("lastOpenedLevel"));
    EXPECT_EQ(writes, Writes{"lastOpenedLevel=4 7"});
    EXPECT_THROW(StaticPlayerPref::OpenLevel(), std::out_of_range);
}

TEST_F(PlayerPrefsTest, TheHighestLevelIsCachedAndWrittenOnlyWhenItChanges) {
    int heard = 0;
    // The listener reads the cached level from inside the announcement, so the cache has to be
    // updated before listeners are called.
    Prefs::PlayerPrefsSetActions.Subscribe(this, [&](auto...) { heard = StaticPlayerPref::LastOpenedLevel(); });
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 0);
    StaticPlayerPref::SetLastOpenedLevel(4);
    StaticPlayerPref::SetLastOpenedLevel(4);
    EXPECT_EQ(writes.size(), 1);
    EXPECT_EQ(heard, 4);

    // A write that goes around StaticPlayerPref leaves the cached 4 in place until ClearCache.
    Prefs::SetPrefValue(Member::lastOpenedLevel, 9);
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 4);
    StaticPlayerPref::ClearCache();
    EXPECT_EQ(StaticPlayerPref::LastOpenedLevel(), 9);
}

TEST_F(PlayerPrefsTest, ScopesPutTheirSwitchesBackAndSilenceNoWrite) {
    // Hides the fixture's list of the same name; this test only counts.
    int writes = 0;
    PlayerPrefsManager::InitializePlayerPrefsManager();
    PlayerPrefsManager::PlayerPrefsSetActions.Subscribe(this, [&](auto&&...) { ++writes; });
    {
        const PlayerPrefsActions::BypassSetActionsScope bypass;
        const PlayerPrefsActions::OverrideCoinAutoUpdateScope coins(false);
        EXPECT_TRUE(PlayerPrefsActions::AreSetActionsBypassed());
        EXPECT_FALSE(PlayerPrefsActions::CoinTextAutoUpdate);
        // Even with set actions bypassed, this subscriber hears the write, and the count of 1
        // below depends on that.
        PlayerPrefsManager::SetPrefValue(PlayerPrefsEnums::Gems, 1);
    }
    // Both scope objects ended with the block, and their destructors put the switches back.
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(PlayerPrefsActions::AreSetActionsBypassed());
    EXPECT_TRUE(PlayerPrefsActions::CoinTextAutoUpdate);
}

TEST_F(PlayerPrefsTest, FacadesKeepTheirEncodings) {
    Preferences::SetInt("remove_ads", 1);
    // A stored 1 does not count as active; the setter writes 5 for true.
    EXPECT_FALSE(StaticPlayerPref::RemoveAdsActive());
    StaticPlayerPref::SetRemoveAdsActive(true);
    EXPECT_EQ(Preferences::GetInt("remove_ads"), 5);

    StaticPlayerPref::SetHasChangedNameOnce(true);
    // The flag goes one way: setting it to false after true has no effect.
    StaticPlayerPref::SetHasChangedNameOnce(false);
    EXPECT_TRUE(StaticPlayerPref::HasChangedNameOnce());

    EXPECT_EQ(StaticPlayerPref::OpenLevelRevisionNumber(), -2);
    Preferences::SetInt("returnToMapLevel", 8);
    EXPECT_EQ(StaticGameVariables::ReturnToMap(), 8);
}

TEST_F(PlayerPrefsTest, TheOpenLevelNeverStaysBelowTheHighestCompleted) {
    StaticPlayerPref::SetLastOpenedLevel(9);
    int reloads = 0;
    // With 9 completed, an open level of 7 is raised to 9 and triggers the one reload. 9 and 10
    // are not below it and stay as they are.
    for (const auto [open, expected] : {std::pair{7, 9}, {9, 9}, {10, 10}}) {
        StaticPlayerPref::SetOpenLevel(open);
        Spawn<OpenLevelSessionController>([&](auto& controller) { controller.reloadLevelType = [&] { ++reloads; }; });
        EXPECT_EQ(StaticPlayerPref::OpenLevel(), expected);
    }
    EXPECT_EQ(reloads, 1);
}

}  // namespace

}  // namespace glimmer
