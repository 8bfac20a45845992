/*
 * Puts plain values through the rules for team names, descriptions, display names, roles, avatars
 * and minimum levels. The functions under test are static and need no runtime, so most checks are
 * a value and its expected answer. The avatar list is the exception: it is static state of the
 * team manager, filled by the last test and emptied there again so that nothing is left for tests
 * that run later.
 */
#include "online/leaderboards/vexor_leaderboard_record.h"
#include "online/startup/nakama_util.h"
#include "online/teams/input_validator.h"
#include "online/teams/nakama_team_manager.h"
#include "tests/support/runtime_test.h"

namespace glimmer::online {
namespace {

using Team = NakamaTeamManager;

TEST(InputValidatorTest, NamesAndDescriptionsFollowTheirRules) {
    // Each flag is the answer expected from one of three validators for the same text.
    struct Case {
        std::string text;
        bool teamName, description, displayName;
    };
    // The pairs around each limit show the ranges: team names take 3 to 15 letters, descriptions 0
    // to 25. Display names share the limits of team names but refuse blanks.
    const std::vector<Case> cases = {
        {"ab", false, true, false},
        {"abc", true, true, true},
        {"Blue Owls", true, true, false},
        {"   ", true, true, false},  // blanks alone make a name that passes, as the rules stand
        {"0123456789abcde", true, true, true},
        {"0123456789abcdef", false, true, false},
        {"Hey!", false, false, false},
        {"\xC3\x9C"
         "ber",
         true, true, true},  // U+00DC
        {"\xE2\x82\xAC"
         "uro",
         false, false, false},  // U+20AC lies outside the letters taken
        {"", false, true, false},
        {std::string(25, 'a'), false, true, false},
        {std::string(26, 'a'), false, false, false},
        {"\xF0\x9F\x98\x80", false, false, false},  // one letter, two UTF-16 units, none allowed
        {"ab\xFF", false, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(Team::IsTeamNameValid(test.text), test.teamName);
        EXPECT_EQ(Team::IsTeamDescriptionValid(test.text), test.description);
        EXPECT_EQ(NakamaUtil::IsDisplayNameValid(test.text), test.displayName);
    }
    // The emoji counts as two units and the letter as one. The literal is split because "a" is a
    // hex digit and would otherwise be read as part of the escape before it.
    EXPECT_EQ(InputValidator::Utf16Length("\xF0\x9F\x98\x80"
                                          "a"),
              3u);
}

TEST(InputValidatorTest, TheWordFilterTakesLongWordsInsideTextsAndShortOnesAlone) {
    // From assets/data/badWords.txt: "bitch" has five letters, "ass" three.
    EXPECT_TRUE(InputValidator::IsBadWord("bitch"));
    EXPECT_TRUE(InputValidator::IsBadWord("BIGBITCHES"));
    EXPECT_TRUE(InputValidator::IsBadWord("ASS"));
    // The three-letter word sits inside this one and does no harm there.
    EXPECT_FALSE(InputValidator::IsBadWord("classy"));
    // A blank parts words and an underscore does not, so the short word stands alone here but not
    // in the next name. The long word is found even behind an underscore.
    EXPECT_FALSE(Team::IsTeamNameValid("Owls ass"));
    EXPECT_TRUE(Team::IsTeamNameValid("Owls_ass"));
    EXPECT_FALSE(Team::IsTeamNameValid("Owls_bitch"));
    EXPECT_EQ(InputValidator::ReplaceMultipleSpace("a   b c"), "a b c");
    EXPECT_EQ(InputValidator::ReplaceDisallowedCharacters("a!! b?", L"[!?]"), "a b");
    EXPECT_EQ(NakamaUtil::CleanUpWhiteSpace("a \t b"), "a b");
    // A run of blanks at the start shrinks to one and is not trimmed away.
    EXPECT_EQ(NakamaUtil::CleanUpWhiteSpace("   a"), " a");
}

TEST(TeamModelTest, RolesAvatarsAndMinimumLevels) {
    using Role = TeamUserRoleExtensions;
    EXPECT_TRUE(Role::IsTeamMember(TeamUserRole::Member));
    EXPECT_FALSE(Role::IsTeamMember(TeamUserRole::None));
    EXPECT_FALSE(Role::CanUpdateTeam(TeamUserRole::Member));
    EXPECT_FALSE(Role::IsNotInTeam(TeamUserRole::JoinRequest));
    EXPECT_TRUE(Role::IsNotInTeam(TeamUserRole::Banned));

    Team::AvatarStorage.avatars = {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"};
    for (const auto& [url, index, picture] :
         std::vector<std::tuple<std::string, int, std::string>>{{"3", 3, "a3"}, {"12", 2, "a2"}, {"-3", -3, "a7"}}) {
        const NakamaApiGroup group{.avatar_url = url, .name = "Owls"};
        EXPECT_EQ(Team::GetAvatarIndex(group), index);
        // With ten avatars 12 wraps to 2. The index -3 keeps its sign, and the lookup counts it
        // from the end: 10 - 3 = 7.
        EXPECT_EQ(Team::GetAvatarOrDefault(group), picture);
    }
    const NakamaApiGroup named{.avatar_url = "", .name = "Owls"};
    // Neither an empty url nor "x" is a number, and both lead to the same index for the same name.
    EXPECT_EQ(Team::GetAvatarIndex(named), Team::GetAvatarIndex({.avatar_url = "x", .name = "Owls"}));

    const auto team = Team::ConvertGroupToTeam(
        {.edge_count = 4, .id = "g", .metadata = "null", .name = "Owls", .open = true}, TeamUserRole::Admin);
    EXPECT_EQ(team.Score, 0);
    EXPECT_EQ(team.ToLogString(),
              "Team(Id=g Name=Owls CurrentUserRole=Admin Score=0 MemberCount=4 MinLevel=0 IsOpen=True)");
    // The list is shared by the whole process, so it must not outlast the test.
    Team::AvatarStorage = {};

    const auto row = [](int level) {
        return VexorLeaderboardRecord::FromValues(level, 0, {}, {}, 0, {}, {}, TeamUserRole::None);
    };
    // The lowest row decides: 99 gives 50, although the other row has 120. The extra parentheses
    // keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ((Team::NakamaTeamRecords{team, {row(99), row(120)}}.HighestMinLevel()), 50);
    EXPECT_EQ((Team::NakamaTeamRecords{team, {row(100), row(149)}}.HighestMinLevel()), 100);
    EXPECT_EQ(Team::DetermineHighestMinLevelFor(49), 0);
    EXPECT_EQ(Team::DetermineHighestMinLevelFor(50), 50);
    // Without rows there is no lowest level to start from.
    EXPECT_THROW((Team::NakamaTeamRecords{team, {}}.HighestMinLevel()), std::logic_error);
}

}  // namespace
}  // namespace glimmer::online
